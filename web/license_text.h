#pragma once

#include <QString>

namespace web {

// The licence agreement shown in the About window: three headings, five paragraphs.
QString licenseText();

} // namespace web

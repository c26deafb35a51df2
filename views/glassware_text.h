#pragma once

#include <QString>

namespace views {

// The paragraph on choosing glasses that heads the glassware chart.
QString glasswareParagraph();

} // namespace views

#pragma once

#include "core/form.h"
#include "web/about_window.h"

namespace web {

core::Form<AboutWindow>& frmAbout();

} // namespace web

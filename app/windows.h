#pragma once

#include "app/main_window.h"
#include "core/form.h"
#include "views/drinks_window.h"
#include "views/glasses_window.h"
#include "views/measurements_window.h"
#include "views/my_bar_window.h"
#include "views/techniques_window.h"
#include "views/toasts_window.h"
#include "web/about_window.h"

namespace app {

// The program's windows, each shown once at most: loaded when first shown, unloaded when
// closed. It holds the windows only; what a window shows comes in as arguments.
struct Windows
{
    core::Form<MainWindow> main;
    core::Form<views::DrinksWindow> drinks;
    core::Form<views::ToastsWindow> toasts;
    core::Form<views::TechniquesWindow> techniques;
    core::Form<views::GlassesWindow> glasses;
    core::Form<views::MeasurementsWindow> measurements;
    core::Form<views::MyBarWindow> myBar;
    core::Form<web::AboutWindow> about;
};

Windows& windows();

} // namespace app

#pragma once

#include "core/form.h"
#include "db/recordset.h"
#include "views/drinks_window.h"
#include "views/glasses_window.h"
#include "views/measurements_window.h"
#include "views/techniques_window.h"
#include "views/toasts_window.h"

// The program-wide window objects of the reference windows.
namespace views {

class DrinksForm : public core::Form<DrinksWindow>
{
public:
    // Set before show; the window lists it when it loads.
    db::Recordset rstDrinks;

    // Loads the window, or shows the new result in the open window and brings it to front.
    void show();
};

class ToastsForm : public core::Form<ToastsWindow>
{
public:
    db::Recordset rstToasts;

    void show();
};

DrinksForm& frmDrinks();
ToastsForm& frmToasts();
core::Form<TechniquesWindow>& frmTechniques();
core::Form<GlassesWindow>& frmGlasses();
core::Form<MeasurementsWindow>& frmMeasurements();

} // namespace views

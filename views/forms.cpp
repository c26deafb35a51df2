#include "views/forms.h"

namespace views {

void DrinksForm::show()
{
    if (DrinksWindow* open = window())
        open->load(rstDrinks);
    Form::show(rstDrinks);
}

void ToastsForm::show()
{
    if (ToastsWindow* open = window())
        open->load(rstToasts);
    Form::show(rstToasts);
}

DrinksForm& frmDrinks()
{
    static DrinksForm form;
    return form;
}

ToastsForm& frmToasts()
{
    static ToastsForm form;
    return form;
}

core::Form<TechniquesWindow>& frmTechniques()
{
    static core::Form<TechniquesWindow> form;
    return form;
}

core::Form<GlassesWindow>& frmGlasses()
{
    static core::Form<GlassesWindow> form;
    return form;
}

core::Form<MeasurementsWindow>& frmMeasurements()
{
    static core::Form<MeasurementsWindow> form;
    return form;
}

} // namespace views

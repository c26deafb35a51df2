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

} // namespace views

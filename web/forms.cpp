#include "web/forms.h"

namespace web {

core::Form<AboutWindow>& frmAbout()
{
    static core::Form<AboutWindow> form;
    return form;
}

} // namespace web

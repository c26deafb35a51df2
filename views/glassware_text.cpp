#include "views/glassware_text.h"

#include <QString>

namespace views {

// A single paragraph without line breaks, 402 characters long; keep that
// length if the wording ever changes.
QString glasswareParagraph()
{
    return QStringLiteral(
        "The best glasses should be thin-lipped, transparent, and sound off in high registers "
        "when \"pinged\". Clean, sparkling glasses show good drinks off to their best advantage, "
        "and the proper glass enhances a drink. The illustrations show a comprehensive "
        "selection of glassware, although in practice only a few types are truly needed. Some "
        "recipes may also call for a coffee cup, a coffee mug or a punch cup.");
}

} // namespace views

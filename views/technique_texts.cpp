#include "views/technique_texts.h"

#include "core/text.h"

#include <QString>
#include <QStringView>

#include <span>

namespace views {

namespace {

// Line breaks are CR LF, like those in the drink database's stored texts.
constexpr QLatin1String crlf = core::kLineBreak;

// What comes after a piece. Pieces of the same paragraph are joined directly,
// so each one that is followed by another carries its own single trailing space.
enum class After {
    Join,      // the next piece continues this paragraph
    Line,      // line break: the next piece starts a new line of the same block
    Paragraph, // empty line: the next piece starts a new paragraph
    End        // last piece of the text
};

struct Piece
{
    QStringView text;
    After after;
};

// Each piece stays on one line so the table reads like the text it builds.
// clang-format off
constexpr Piece chillGlass[] = {
    { u"Always chill before you fill. ", After::Join },
    { u"A cocktail glass can be chilled in any of three ways:", After::Paragraph },
    { u"  1. Put the glasses in the refrigerator or freezer a couple of hours ahead.", After::Line },
    { u"  2. Fill the glasses with crushed ice just before you use them.", After::Line },
    { u"  3. Fill the glasses with cracked ice and stir it around before you pour in the drink.", After::Paragraph },
    { u"If there is no room in the refrigerator, fill each glass with ice before you start mixing. ", After::Join },
    { u"When the drink is ready, tip out the ice, shake out the water and pour in the finished drink.", After::End },
};

constexpr Piece frostGlass[] = {
    { u"There are two types of \"frosted\" glass. For frosted drinks, keep the glasses in the refrigerator or bury them in shaved ice until they turn white, frosted and ice-cold.", After::Paragraph },
    { u"To make a sugar-frosted glass, moisten the rim of a pre-chilled glass with a slice of lemon or lime, then dip the rim in powdered sugar.", After::Paragraph },
    { u"For Margaritas, rub the rim with lime and dip the inverted glass in coarse salt.", After::End },
};

constexpr Piece muddling[] = {
    { u"Muddling is a simple mashing technique for smoothly grinding herbs such as mint in the bottom of a glass. ", After::Join },
    { u"A wooden muddler, sold by bar supply stores, crushes the herbs much as the back of a spoon would, and it will not scar the glassware.", After::End },
};

constexpr Piece stirring[] = {
    { u"Pitchers of cocktails need at least 10 seconds of stirring to mix properly. ", After::Join },
    { u"Carbonated mixers do much of their own stirring as they bubble. ", After::Join },
    { u"Two stirs are enough to finish the job.", After::End },
};

constexpr Piece shaking[] = {
    { u"Shake any drink made with juices, sugar, or cream, or use an electric blender. ", After::Join },
    { u"Strain the cocktail from the shaker or blender into the glass through a coil-rimmed strainer.", After::End },
};

constexpr Piece pouring[] = {
    { u"Pour drinks as soon as you make them or they will wilt. ", After::Join },
    { u"Throw away whatever is left over: by the time anyone asks for seconds, it will be too diluted to serve.", After::Paragraph },
    { u"When you make a batch of drinks, line the glasses up in a row. ", After::Join },
    { u"Pour until each glass is half full, then go back along the row, topping up until the shaker is empty. ", After::Join },
    { u"That way everyone gets the same amount, and every drink is thoroughly mixed.", After::End },
};

// Unlike the other texts, this one ends with a space: its last piece keeps its trailing space.
constexpr Piece layering[] = {
    { u"Creating a rainbow effect in a glass with different colored cordials requires a special pouring technique. ", After::Join },
    { u"Pour each liqueur slowly over an inverted teaspoon, round side up, into the glass. ", After::Join },
    { u"Start with the heaviest liqueur and pour slowly; the round surface of the spoon spreads each liqueur over the one beneath it without mixing. ", After::Join },
    { u"A glass rod, with the liqueur poured slowly down it, does the same trick. ", After::End },
};
// clang-format on

constexpr std::span<const Piece> texts[] = {
    chillGlass, frostGlass, muddling, stirring, shaking, pouring, layering,
};

constexpr QStringView captions[] = {
    u" Chill a Glass ",          u" Frost a Glass ", u" Muddle ",
    u" To Stir or Not to Stir ", u" When to Shake ", u" Pouring ",
    u" Floating Liqueurs ",
};

static_assert(std::size(texts) == std::size(captions), "one caption per technique text");

bool inRange(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(texts));
}

QString assemble(std::span<const Piece> pieces)
{
    QString text;
    for (const Piece& piece : pieces) {
        text.append(piece.text);
        switch (piece.after) {
        case After::Join:
        case After::End:
            break;
        case After::Line:
            text.append(crlf);
            break;
        case After::Paragraph:
            text.append(crlf).append(crlf);
            break;
        }
    }
    return text;
}

} // namespace

QString techniqueText(int index)
{
    return inRange(index) ? assemble(texts[index]) : QString();
}

QString techniqueCaption(int index)
{
    return inRange(index) ? captions[index].toString() : QString();
}

} // namespace views

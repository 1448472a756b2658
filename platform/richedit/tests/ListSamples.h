#pragma once
// A document with the kinds of list label the control must draw itself: a start other
// than 1, "a)" and "(1)", a list interrupted by a paragraph, nested levels, outline
// numbers, a nested number after a heading, bullet characters, and wrapped items.

#include "RichTextProperties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <vector>

namespace listsamples {

struct Item {
    const char* text;
    platform::Numbering kind = platform::Numbering::None;
    platform::NumberingStyle style = platform::NumberingStyle::Period;
    int level = 0;
    int start = 1;
    const char* levelText = nullptr; // the template; null: what kind and style give
    const char* labelFont = nullptr;
    int pointSize = 12;
    const char* expected = ""; // the label drawn
};

inline const std::vector<Item>& items()
{
    using platform::Numbering;
    using platform::NumberingStyle;
    static const std::vector<Item> list = {
        {"Starts at five", Numbering::Arabic, NumberingStyle::Period, 0, 5, nullptr, nullptr, 12, "5."},
        {"Goes on", Numbering::Arabic, NumberingStyle::Period, 0, 5, nullptr, nullptr, 12, "6."},
        {"Interrupting paragraph"},
        {"Letter with parenthesis", Numbering::LowerLetter, NumberingStyle::Parenthesis, 0, 1, nullptr, nullptr, 12, "a)"},
        {"Next letter", Numbering::LowerLetter, NumberingStyle::Parenthesis, 0, 1, nullptr, nullptr, 12, "b)"},
        {"Another paragraph"},
        {"Enclosed number", Numbering::Arabic, NumberingStyle::Enclosed, 0, 1, nullptr, nullptr, 12, "(1)"},
        {"Heading paragraph", Numbering::None, NumberingStyle::Period, 0, 1, nullptr, nullptr, 20},
        {"Outline one", Numbering::Arabic, NumberingStyle::Period, 0, 1, "%1.", nullptr, 12, "1."},
        {"Outline one one", Numbering::Arabic, NumberingStyle::Period, 1, 1, "%1.%2.", nullptr, 12, "1.1."},
        {"Outline one one one", Numbering::Arabic, NumberingStyle::Period, 2, 1, "%1.%2.%3.", nullptr, 12, "1.1.1."},
        {"Outline one two", Numbering::Arabic, NumberingStyle::Period, 1, 1, "%1.%2.", nullptr, 12, "1.2."},
        {"Outline two", Numbering::Arabic, NumberingStyle::Period, 0, 1, "%1.", nullptr, 12, "2."},
        {"Nested restarts", Numbering::Arabic, NumberingStyle::Period, 1, 1, "%1.%2.", nullptr, 12, "2.1."},
        {"Square bullet", Numbering::Bullet, NumberingStyle::Period, 0, 1, "\u25AA", nullptr, 12, "\u25AA"},
        {"Dash bullet", Numbering::Bullet, NumberingStyle::Period, 0, 1, "\u2013", nullptr, 12, "\u2013"},
        {"Check bullet", Numbering::Bullet, NumberingStyle::Period, 0, 1, "\u2713", "DejaVu Sans", 12, "\u2713"},
        {"Arrow bullet", Numbering::Bullet, NumberingStyle::Period, 0, 1, "\u27A2", "DejaVu Sans", 12, "\u27A2"},
        {"A long item whose words go on well past the end of the first line, so that the lines "
         "after it wrap, and wrap again, and show where the text of an item stands",
         Numbering::Arabic, NumberingStyle::Period, 0, 1, nullptr, nullptr, 12, "1."},
    };
    return list;
}

// Each item a paragraph, numbered ones hanging 360 twips at a 720-twip indent per level.
inline void build(QTextDocument& doc)
{
    QTextCursor c(&doc);
    bool firstItem = true;
    for (const Item& item : items()) {
        if (!firstItem)
            c.insertBlock();
        firstItem = false;
        QTextBlockFormat bf;
        QTextCharFormat cf;
        cf.setFontFamilies({"DejaVu Sans"});
        cf.setFontPointSize(item.pointSize);
        if (item.kind != platform::Numbering::None) {
            platform::setNumbering(bf, item.kind, item.style, item.start);
            bf.setProperty(platform::RichTextProperty::NumberingLevel, item.level);
            if (item.levelText)
                bf.setProperty(platform::RichTextProperty::ListLevelText, QString::fromUtf8(item.levelText));
            if (item.labelFont)
                bf.setProperty(platform::RichTextProperty::ListLabelFont, QString::fromUtf8(item.labelFont));
            platform::setIndents(bf, 720 * (item.level + 1), -360 * (item.level + 1), 0);
        }
        c.setBlockFormat(bf);
        c.setBlockCharFormat(cf);
        c.insertText(QString::fromUtf8(item.text), cf);
        if (item.kind != platform::Numbering::None && !c.block().textList()) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(platform::qtListStyle(item.kind)));
            lf.setIndent(item.level + 1);
            c.createList(lf);
        }
    }
}

} // namespace listsamples

#include "RtfVocabulary.h"

#include "RichTextProperties.h"

#include <QFont>
#include <QTextCharFormat>
#include <array>
#include <vector>

namespace platform::rtf {
namespace {

using G = Group;

constexpr int measure = kMaxMeasureTwips;
constexpr int prop(int p) { return p; }

// One line a word. Grouped by handler group; within a group, by what the words do.
const Word kWords[] = {
    // --- destinations ---
    {"fonttbl", G::Destination, Op::FontTable, 0, INT_MIN, INT_MAX, true},
    {"colortbl", G::Destination, Op::ColourTable, 0, INT_MIN, INT_MAX, true},
    {"stylesheet", G::Destination, Op::StyleSheet, 0, INT_MIN, INT_MAX, true},
    {"revtbl", G::Destination, Op::RevisionTable, 0, INT_MIN, INT_MAX, true},
    {"listtable", G::Destination, Op::ListTable, 0, INT_MIN, INT_MAX, true},
    {"listoverridetable", G::Destination, Op::ListOverrideTable, 0, INT_MIN, INT_MAX, true},
    {"pict", G::Destination, Op::Picture, 0, INT_MIN, INT_MAX, true},
    {"shppict", G::Destination, Op::PictureContainer},
    {"shp", G::Destination, Op::Shape},
    {"shpgrp", G::Destination, Op::Shape},
    {"shprslt", G::Destination, Op::ShapeResult},
    {"upr", G::Destination, Op::UnicodeAlternative},
    {"ud", G::Destination, Op::UnicodeCopy},
    {"object", G::Destination, Op::Object, 0, INT_MIN, INT_MAX, true},
    {"result", G::Destination, Op::ObjectResult, 0, INT_MIN, INT_MAX, true},
    {"field", G::Destination, Op::Field, 0, INT_MIN, INT_MAX, true},
    {"fldinst", G::Destination, Op::FieldInstruction, 0, INT_MIN, INT_MAX, true},
    {"fldrslt", G::Destination, Op::FieldResult, 0, INT_MIN, INT_MAX, true},
    {"pn", G::Destination, Op::ParagraphNumbering},
    {"pntxta", G::Destination, Op::NumberingAfter},
    {"pntxtb", G::Destination, Op::NumberingBefore},
    {"nesttableprops", G::Destination, Op::NestedTableProperties, 0, INT_MIN, INT_MAX, true},
    // A character by its code means the same in every destination.
    {"u", G::Destination, Op::Unicode, 0, INT_MIN, INT_MAX, true},
    // Destinations whose content is never document text.
    {"info", G::Destination, Op::Skip}, {"header", G::Destination, Op::SectionGroup},
    {"headerl", G::Destination, Op::SectionGroup}, {"headerr", G::Destination, Op::SectionGroup},
    {"headerf", G::Destination, Op::SectionGroup}, {"footer", G::Destination, Op::SectionGroup},
    {"footerl", G::Destination, Op::SectionGroup}, {"footerr", G::Destination, Op::SectionGroup},
    {"footerf", G::Destination, Op::SectionGroup}, {"footnote", G::Destination, Op::Note},
    {"annotation", G::Destination, Op::Skip}, {"atnid", G::Destination, Op::Skip},
    {"atnauthor", G::Destination, Op::Skip}, {"atndate", G::Destination, Op::Skip},
    {"atnref", G::Destination, Op::Skip}, {"pntext", G::Destination, Op::Skip},
    {"listtext", G::Destination, Op::Skip}, {"nonshppict", G::Destination, Op::Skip},
    {"shpinst", G::Destination, Op::ShapeInstructions}, {"xe", G::Destination, Op::Skip},
    {"tc", G::Destination, Op::Skip}, {"txe", G::Destination, Op::Skip},
    {"rxe", G::Destination, Op::Skip}, {"template", G::Destination, Op::Skip},
    {"filetbl", G::Destination, Op::Skip}, {"private", G::Destination, Op::Skip},
    {"objdata", G::Destination, Op::Skip}, {"objclass", G::Destination, Op::Skip},
    {"objname", G::Destination, Op::Skip}, {"objtime", G::Destination, Op::Skip},
    {"objsect", G::Destination, Op::Skip}, {"objalias", G::Destination, Op::Skip},
    {"bkmkstart", G::Destination, Op::Skip}, {"bkmkend", G::Destination, Op::Skip},
    {"themedata", G::Destination, Op::Skip}, {"colorschememapping", G::Destination, Op::Skip},
    {"datastore", G::Destination, Op::Skip}, {"latentstyles", G::Destination, Op::Skip},
    {"rsidtbl", G::Destination, Op::Skip}, {"mmathPr", G::Destination, Op::Skip},
    {"generator", G::Destination, Op::Skip}, {"xmlnstbl", G::Destination, Op::Skip},
    {"listpicture", G::Destination, Op::Skip}, {"pgdsctbl", G::Destination, Op::Skip},
    {"picprop", G::Destination, Op::Skip}, {"blipuid", G::Destination, Op::Skip},
    {"userprops", G::Destination, Op::Skip}, {"fldtype", G::Destination, Op::Skip},
    {"datafield", G::Destination, Op::Skip}, {"formfield", G::Destination, Op::Skip},
    {"pnseclvl", G::Destination, Op::Skip}, {"ftnsep", G::Destination, Op::SectionGroup},
    {"ftnsepc", G::Destination, Op::SectionGroup}, {"ftncn", G::Destination, Op::SectionGroup},
    {"aftnsep", G::Destination, Op::SectionGroup}, {"aftnsepc", G::Destination, Op::SectionGroup},
    {"aftncn", G::Destination, Op::SectionGroup}, {"docvar", G::Destination, Op::Skip},
    {"wgrffmtfilter", G::Destination, Op::Skip}, {"passwordhash", G::Destination, Op::Skip},
    {"do", G::Destination, Op::Skip}, {"operator", G::Destination, Op::Skip},
    {"company", G::Destination, Op::Skip}, {"title", G::Destination, Op::Skip},
    {"subject", G::Destination, Op::Skip}, {"author", G::Destination, Op::Skip},
    {"keywords", G::Destination, Op::Skip}, {"comment", G::Destination, Op::Skip},
    {"doccomm", G::Destination, Op::Skip}, {"hlinkbase", G::Destination, Op::Skip},
    {"listname", G::Destination, Op::Skip}, {"levelnumbers", G::Destination, Op::Skip},
    {"mhtmltag", G::Destination, Op::Skip}, {"htmltag", G::Destination, Op::Skip},
    {"factoidname", G::Destination, Op::Skip}, {"ebcstart", G::Destination, Op::Skip},
    {"ebcend", G::Destination, Op::Skip},
    {"nonesttables", G::Destination, Op::Skip}, // what readers without nested tables show instead

    // --- header tables ---
    {"f", G::FontTable, Op::FontNumber, 0, INT_MIN, INT_MAX, true},
    {"fcharset", G::FontTable, Op::FontCharset, 0, INT_MIN, INT_MAX, true},
    {"cpg", G::FontTable, Op::FontCodePage},
    {"red", G::ColourTable, Op::ColourChannel, 0, 0, 255, true},
    {"green", G::ColourTable, Op::ColourChannel, 1, 0, 255, true},
    {"blue", G::ColourTable, Op::ColourChannel, 2, 0, 255, true},
    {"s", G::StyleSheet, Op::ParagraphStyle, 0, INT_MIN, INT_MAX, true},
    {"cs", G::StyleSheet, Op::OtherStyle},
    {"ts", G::StyleSheet, Op::OtherStyle},
    {"ds", G::StyleSheet, Op::OtherStyle},
    {"list", G::ListTable, Op::List, 0, INT_MIN, INT_MAX, true},
    {"listid", G::ListTable, Op::ListId, 0, INT_MIN, INT_MAX, true},
    {"listlevel", G::ListTable, Op::ListLevel, 0, INT_MIN, INT_MAX, true},
    {"levelnfc", G::ListTable, Op::LevelNumberFormat, 0, INT_MIN, INT_MAX, true},
    {"levelnfcn", G::ListTable, Op::LevelNumberFormat, 1, INT_MIN, INT_MAX, true},
    {"levelstartat", G::ListTable, Op::LevelStart, 0, kMinListStart, kMaxListStart, true},
    {"leveltext", G::ListTable, Op::LevelText, 0, INT_MIN, INT_MAX, true},
    {"f", G::ListTable, Op::LevelFont, 0, INT_MIN, INT_MAX, true},
    {"listoverride", G::ListOverrideTable, Op::ListOverride, 0, INT_MIN, INT_MAX, true},
    {"listid", G::ListOverrideTable, Op::OverrideListId, 0, INT_MIN, INT_MAX, true},
    {"ls", G::ListOverrideTable, Op::OverrideNumber, 0, INT_MIN, INT_MAX, true},

    // --- pictures and objects ---
    {"pngblip", G::Picture, Op::PictureKind, int(PictureType::Png), INT_MIN, INT_MAX, true},
    {"jpegblip", G::Picture, Op::PictureKind, int(PictureType::Jpeg), INT_MIN, INT_MAX, true},
    {"emfblip", G::Picture, Op::PictureKind, int(PictureType::Emf), INT_MIN, INT_MAX, true},
    {"wmetafile", G::Picture, Op::PictureKind, int(PictureType::Wmf), INT_MIN, INT_MAX, true},
    {"dibitmap", G::Picture, Op::PictureKind, int(PictureType::Dib), INT_MIN, INT_MAX, true},
    {"wbitmap", G::Picture, Op::PictureKind, int(PictureType::Bitmap), INT_MIN, INT_MAX, true},
    {"picw", G::Picture, Op::PictureMeasure, int(PictureMeasure::Width), INT_MIN, INT_MAX, true},
    {"pich", G::Picture, Op::PictureMeasure, int(PictureMeasure::Height), INT_MIN, INT_MAX, true},
    {"picwgoal", G::Picture, Op::PictureMeasure, int(PictureMeasure::GoalWidth), INT_MIN, INT_MAX, true},
    {"pichgoal", G::Picture, Op::PictureMeasure, int(PictureMeasure::GoalHeight), INT_MIN, INT_MAX, true},
    {"picscalex", G::Picture, Op::PictureMeasure, int(PictureMeasure::ScaleX), INT_MIN, INT_MAX, true},
    {"picscaley", G::Picture, Op::PictureMeasure, int(PictureMeasure::ScaleY), INT_MIN, INT_MAX, true},
    {"wbmbitspixel", G::Picture, Op::PictureMeasure, int(PictureMeasure::BitsPerPixel), INT_MIN, INT_MAX, true},
    {"wbmwidthbytes", G::Picture, Op::PictureMeasure, int(PictureMeasure::WidthBytes), INT_MIN, INT_MAX, true},
    {"objw", G::Object, Op::ObjectSize, 0},
    {"objh", G::Object, Op::ObjectSize, 1},

    // --- old-style paragraph numbering (\pn) ---
    {"pnlvlblt", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::Bullet)},
    {"pndec", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::Arabic)},
    {"pnlcltr", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::LowerLetter)},
    {"pnucltr", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::UpperLetter)},
    {"pnlcrm", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::LowerRoman)},
    {"pnucrm", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::UpperRoman)},
    {"pnlvlcont", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::None)},
    {"pnstart", G::ParagraphNumbering, Op::NumberingStart, 0, kMinListStart, kMaxListStart},
    {"pnf", G::ParagraphNumbering, Op::NumberingFont},

    // --- document ---
    {"ansicpg", G::Document, Op::CodePage, 0, INT_MIN, INT_MAX, true},
    {"ansi", G::Document, Op::CodePage, 1252, INT_MIN, INT_MAX, true},
    {"mac", G::Document, Op::CodePage, 10000},
    {"pc", G::Document, Op::CodePage, 437},
    {"pca", G::Document, Op::CodePage, 850},
    {"deff", G::Document, Op::DefaultFont, 0, INT_MIN, INT_MAX, true},
    {"uc", G::Document, Op::UnicodeSkip, 0, 0, kMaxUnicodeSkip, true},
    {"deftab", G::Document, Op::DefaultTab, 0, 0, kMaxMeasureTwips, true},

    // --- special characters and breaks ---
    {"par", G::Special, Op::ParagraphEnd, 0, INT_MIN, INT_MAX, true},
    {"sect", G::Special, Op::SectionEnd, 0, INT_MIN, INT_MAX, true},
    {"chftn", G::Special, Op::NoteMark, 0, INT_MIN, INT_MAX, true},
    {"page", G::Special, Op::PageBreak, 0, INT_MIN, INT_MAX, true},
    {"line", G::Special, Op::Character, 0x2028, INT_MIN, INT_MAX, true},
    {"tab", G::Special, Op::Character, '\t', INT_MIN, INT_MAX, true},
    {"emdash", G::Special, Op::Character, 0x2014},
    {"endash", G::Special, Op::Character, 0x2013},
    {"emspace", G::Special, Op::Character, 0x2003},
    {"enspace", G::Special, Op::Character, 0x2002},
    {"qmspace", G::Special, Op::Character, 0x2005},
    {"bullet", G::Special, Op::Character, 0x2022},
    {"lquote", G::Special, Op::Character, 0x2018},
    {"rquote", G::Special, Op::Character, 0x2019},
    {"ldblquote", G::Special, Op::Character, 0x201C},
    {"rdblquote", G::Special, Op::Character, 0x201D},
    {"zwj", G::Special, Op::Character, 0x200D},
    {"zwnj", G::Special, Op::Character, 0x200C},
    {"ltrmark", G::Special, Op::Character, 0x200E},
    {"rtlmark", G::Special, Op::Character, 0x200F},

    // --- tables ---
    {"trowd", G::Table, Op::RowDefaults, 0, INT_MIN, INT_MAX, true},
    {"cellx", G::Table, Op::CellEdge, 0, -measure, measure, true},
    {"trleft", G::Table, Op::RowLeft, 0, -measure, measure, true},
    {"trgaph", G::Table, Op::CellGap, 0, 0, kMaxCellGapTwips, true},
    {"intbl", G::Table, Op::InTable, 0, INT_MIN, INT_MAX, true},
    {"cell", G::Table, Op::CellEnd, 0, INT_MIN, INT_MAX, true},
    {"row", G::Table, Op::RowEnd, 0, INT_MIN, INT_MAX, true},
    {"itap", G::Table, Op::NestingLevel, 0, 0, kMaxTableNesting, true},
    {"nestcell", G::Table, Op::NestedCellEnd, 0, INT_MIN, INT_MAX, true},
    {"nestrow", G::Table, Op::NestedRowEnd, 0, INT_MIN, INT_MAX, true},
    {"clmgf", G::Table, Op::CellMerge, int(CellMerge::First), INT_MIN, INT_MAX, true},
    {"clmrg", G::Table, Op::CellMerge, int(CellMerge::Continue), INT_MIN, INT_MAX, true},
    {"clvmgf", G::Table, Op::CellMerge, int(CellMerge::VerticalFirst), INT_MIN, INT_MAX, true},
    {"clvmrg", G::Table, Op::CellMerge, int(CellMerge::VerticalContinue), INT_MIN, INT_MAX, true},

    // --- character formatting ---
    {"plain", G::Character, Op::Plain, 0, INT_MIN, INT_MAX, true},
    {"b", G::Character, Op::Bold, 0, INT_MIN, INT_MAX, true},
    {"i", G::Character, Op::Italic, 0, INT_MIN, INT_MAX, true},
    {"strike", G::Character, Op::Strike, 0, INT_MIN, INT_MAX, true},
    {"striked", G::Character, Op::Strike},
    {"fs", G::Character, Op::FontSize, 0, INT_MIN, INT_MAX, true},
    {"f", G::Character, Op::Font, 0, INT_MIN, INT_MAX, true},
    {"cf", G::Character, Op::Colour, 0, INT_MIN, INT_MAX, true},
    {"highlight", G::Character, Op::Background, 0, INT_MIN, INT_MAX, true},
    {"cb", G::Character, Op::Background},
    {"chcbpat", G::Character, Op::Background},
    {"super", G::Character, Op::VerticalAlignment, int(QTextCharFormat::AlignSuperScript), INT_MIN, INT_MAX, true},
    {"sub", G::Character, Op::VerticalAlignment, int(QTextCharFormat::AlignSubScript), INT_MIN, INT_MAX, true},
    {"nosupersub", G::Character, Op::NoSuperSub},
    {"caps", G::Character, Op::Capitals, int(QFont::AllUppercase), INT_MIN, INT_MAX, true},
    {"scaps", G::Character, Op::Capitals, int(QFont::SmallCaps), INT_MIN, INT_MAX, true},
    {"v", G::Character, Op::Flag, prop(RichTextProperty::Hidden), INT_MIN, INT_MAX, true},
    {"protect", G::Character, Op::Flag, prop(RichTextProperty::Protected), INT_MIN, INT_MAX, true},
    {"disabled", G::Character, Op::Flag, prop(RichTextProperty::Disabled), INT_MIN, INT_MAX, true},
    {"revised", G::Character, Op::Flag, prop(RichTextProperty::Revised), INT_MIN, INT_MAX, true},
    {"revauth", G::Character, Op::RevisionAuthor, 0, INT_MIN, INT_MAX, true},
    {"kerning", G::Character, Op::Kerning, 0, INT_MIN, INT_MAX, true},
    {"expndtw", G::Character, Op::Spacing, 1, -kMaxSpacingTwips, kMaxSpacingTwips, true},
    {"expnd", G::Character, Op::Spacing, 5, -kMaxSpacingTwips / 5, kMaxSpacingTwips / 5, true},
    {"cs", G::Character, Op::Ignored, 0, INT_MIN, INT_MAX, false, true}, // a character style: its formats follow
    {"ts", G::Character, Op::Ignored, 0, INT_MIN, INT_MAX, false, true},
    {"ulnone", G::Character, Op::UnderlineNone},
    {"ulc", G::Character, Op::UnderlineColour, 0, INT_MIN, INT_MAX, true, true},
    {"ul", G::Character, Op::Underline, int(UnderlineKind::Single), INT_MIN, INT_MAX, true},
    {"ulw", G::Character, Op::Underline, int(UnderlineKind::Word), INT_MIN, INT_MAX, true},
    {"uldb", G::Character, Op::Underline, int(UnderlineKind::Double), INT_MIN, INT_MAX, true},
    {"uld", G::Character, Op::Underline, int(UnderlineKind::Dotted), INT_MIN, INT_MAX, true},
    {"uldash", G::Character, Op::Underline, int(UnderlineKind::Dash), INT_MIN, INT_MAX, true},
    {"uldashd", G::Character, Op::Underline, int(UnderlineKind::DashDot), INT_MIN, INT_MAX, true},
    {"uldashdd", G::Character, Op::Underline, int(UnderlineKind::DashDotDot), INT_MIN, INT_MAX, true},
    {"ulwave", G::Character, Op::Underline, int(UnderlineKind::Wave), INT_MIN, INT_MAX, true},
    {"ulth", G::Character, Op::Underline, int(UnderlineKind::Thick), INT_MIN, INT_MAX, true},
    {"ulhair", G::Character, Op::Underline, int(UnderlineKind::Hairline), INT_MIN, INT_MAX, true},
    {"ululdbwave", G::Character, Op::Underline, int(UnderlineKind::DoubleWave), INT_MIN, INT_MAX, true},
    {"ulhwave", G::Character, Op::Underline, int(UnderlineKind::HeavyWave), INT_MIN, INT_MAX, true},
    {"ulldash", G::Character, Op::Underline, int(UnderlineKind::LongDash), INT_MIN, INT_MAX, true},
    {"ulthdash", G::Character, Op::Underline, int(UnderlineKind::ThickDash), INT_MIN, INT_MAX, true},
    {"ulthdashd", G::Character, Op::Underline, int(UnderlineKind::ThickDashDot), INT_MIN, INT_MAX, true},
    {"ulthdashdd", G::Character, Op::Underline, int(UnderlineKind::ThickDashDotDot), INT_MIN, INT_MAX, true},
    {"ulthd", G::Character, Op::Underline, int(UnderlineKind::ThickDotted), INT_MIN, INT_MAX, true},
    {"ulthldash", G::Character, Op::Underline, int(UnderlineKind::ThickLongDash), INT_MIN, INT_MAX, true},

    // --- paragraph formatting ---
    {"pard", G::Paragraph, Op::ParagraphDefaults, 0, INT_MIN, INT_MAX, true},
    {"ql", G::Paragraph, Op::Align, int(Qt::AlignLeft)},
    {"qr", G::Paragraph, Op::Align, int(Qt::AlignRight), INT_MIN, INT_MAX, true},
    {"qc", G::Paragraph, Op::Align, int(Qt::AlignHCenter), INT_MIN, INT_MAX, true},
    {"qj", G::Paragraph, Op::Align, int(Qt::AlignJustify), INT_MIN, INT_MAX, true},
    {"qd", G::Paragraph, Op::Align, int(Qt::AlignJustify)},
    {"li", G::Paragraph, Op::LeftIndent, 0, -measure, measure, true},
    {"lin", G::Paragraph, Op::LeftIndent, 0, -measure, measure},
    {"ri", G::Paragraph, Op::RightIndent, 0, -measure, measure, true},
    {"rin", G::Paragraph, Op::RightIndent, 0, -measure, measure},
    {"fi", G::Paragraph, Op::FirstIndent, 0, -measure, measure, true},
    {"sb", G::Paragraph, Op::SpaceBefore, 0, 0, measure, true},
    {"sa", G::Paragraph, Op::SpaceAfter, 0, 0, measure, true},
    {"sl", G::Paragraph, Op::LineSpacing, 0, -measure, measure, true},
    {"slmult", G::Paragraph, Op::LineMultiple, 0, INT_MIN, INT_MAX, true},
    {"keepn", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::KeepWithNext), INT_MIN, INT_MAX, true},
    {"keep", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::KeepTogether), INT_MIN, INT_MAX, true},
    {"pagebb", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::PageBreakBefore), INT_MIN, INT_MAX, true},
    {"rtlpar", G::Paragraph, Op::Direction, 1, INT_MIN, INT_MAX, true},
    {"ltrpar", G::Paragraph, Op::Direction, 0},
    {"s", G::Paragraph, Op::Style, 0, 0, INT_MAX, true},
    {"tqr", G::Paragraph, Op::TabKind, TabStop::Right, INT_MIN, INT_MAX, true},
    {"tqc", G::Paragraph, Op::TabKind, TabStop::Center, INT_MIN, INT_MAX, true},
    {"tqdec", G::Paragraph, Op::TabKind, TabStop::Decimal, INT_MIN, INT_MAX, true},
    {"tldot", G::Paragraph, Op::TabLeader, TabStop::Dots, INT_MIN, INT_MAX, true},
    {"tlhyph", G::Paragraph, Op::TabLeader, TabStop::Hyphens, INT_MIN, INT_MAX, true},
    {"tlul", G::Paragraph, Op::TabLeader, TabStop::Underline, INT_MIN, INT_MAX, true},
    {"tlth", G::Paragraph, Op::TabLeader, TabStop::Thick, INT_MIN, INT_MAX, true},
    {"tleq", G::Paragraph, Op::TabLeader, TabStop::EqualSign, INT_MIN, INT_MAX, true},
    {"tx", G::Paragraph, Op::TabPosition, 0, 0, measure, true},
    {"tb", G::Paragraph, Op::TabPosition, 1, 0, measure, true},
    {"ls", G::Paragraph, Op::ListNumber, 0, INT_MIN, INT_MAX, true},
    {"ilvl", G::Paragraph, Op::ListLevelNumber, 0, 0, kMaxListLevel, true},
    {"cbpat", G::Paragraph, Op::ShadingBack, 0, INT_MIN, INT_MAX, true},
    {"cfpat", G::Paragraph, Op::ShadingPattern, 0, INT_MIN, INT_MAX, true},
    {"shading", G::Paragraph, Op::Shading, 0, 0, 10000, true},

    // --- fields ---
    {"fldlock", G::Field, Op::FieldFlag, FieldLocked, INT_MIN, INT_MAX, true},
    {"flddirty", G::Field, Op::FieldFlag, FieldDirty, INT_MIN, INT_MAX, true},
    {"fldedit", G::Field, Op::FieldFlag, FieldEdited, INT_MIN, INT_MAX, true},
    // --- what the control does not model of pages and sections, kept as written ---
    // section formatting
    {"sectd", G::Section, Op::SectionWord}, {"sbknone", G::Section, Op::SectionWord},
    {"sbkcol", G::Section, Op::SectionWord}, {"sbkpage", G::Section, Op::SectionWord},
    {"sbkeven", G::Section, Op::SectionWord}, {"sbkodd", G::Section, Op::SectionWord},
    {"cols", G::Section, Op::SectionWord}, {"colsx", G::Section, Op::SectionWord},
    {"colno", G::Section, Op::SectionWord}, {"colsr", G::Section, Op::SectionWord},
    {"colw", G::Section, Op::SectionWord}, {"linebetcol", G::Section, Op::SectionWord},
    {"linemod", G::Section, Op::SectionWord}, {"linex", G::Section, Op::SectionWord},
    {"linestarts", G::Section, Op::SectionWord}, {"linerestart", G::Section, Op::SectionWord},
    {"lineppage", G::Section, Op::SectionWord}, {"linecont", G::Section, Op::SectionWord},
    {"pgwsxn", G::Section, Op::SectionWord}, {"pghsxn", G::Section, Op::SectionWord},
    {"marglsxn", G::Section, Op::SectionWord}, {"margrsxn", G::Section, Op::SectionWord},
    {"margtsxn", G::Section, Op::SectionWord}, {"margbsxn", G::Section, Op::SectionWord},
    {"guttersxn", G::Section, Op::SectionWord}, {"margmirsxn", G::Section, Op::SectionWord},
    {"lndscpsxn", G::Section, Op::SectionWord}, {"titlepg", G::Section, Op::SectionWord},
    {"headery", G::Section, Op::SectionWord}, {"footery", G::Section, Op::SectionWord},
    {"pgnstarts", G::Section, Op::SectionWord}, {"pgncont", G::Section, Op::SectionWord},
    {"pgnrestart", G::Section, Op::SectionWord}, {"pgnx", G::Section, Op::SectionWord},
    {"pgny", G::Section, Op::SectionWord}, {"pgndec", G::Section, Op::SectionWord},
    {"pgnucrm", G::Section, Op::SectionWord}, {"pgnlcrm", G::Section, Op::SectionWord},
    {"pgnucltr", G::Section, Op::SectionWord}, {"pgnlcltr", G::Section, Op::SectionWord},
    {"pgnhn", G::Section, Op::SectionWord}, {"pgnhnsh", G::Section, Op::SectionWord},
    {"pgnhnsp", G::Section, Op::SectionWord}, {"pgnhnsc", G::Section, Op::SectionWord},
    {"pgnhnsm", G::Section, Op::SectionWord}, {"pgnhnsn", G::Section, Op::SectionWord},
    {"vertalt", G::Section, Op::SectionWord}, {"vertalb", G::Section, Op::SectionWord},
    {"vertalc", G::Section, Op::SectionWord}, {"vertalj", G::Section, Op::SectionWord},
    {"rtlsect", G::Section, Op::SectionWord}, {"ltrsect", G::Section, Op::SectionWord},
    {"endnhere", G::Section, Op::SectionWord}, {"sectunlocked", G::Section, Op::SectionWord},
    {"sftnbj", G::Section, Op::SectionWord}, {"sftntj", G::Section, Op::SectionWord},
    {"sftnnar", G::Section, Op::SectionWord}, {"sftnnalc", G::Section, Op::SectionWord},
    {"sftnnauc", G::Section, Op::SectionWord}, {"sftnnrlc", G::Section, Op::SectionWord},
    {"sftnnruc", G::Section, Op::SectionWord}, {"sftnrstpg", G::Section, Op::SectionWord},
    {"sftnrestart", G::Section, Op::SectionWord}, {"sftnrstcont", G::Section, Op::SectionWord},
    {"sftnstart", G::Section, Op::SectionWord}, {"saftnnar", G::Section, Op::SectionWord},
    {"saftnnalc", G::Section, Op::SectionWord}, {"saftnnauc", G::Section, Op::SectionWord},
    {"saftnnrlc", G::Section, Op::SectionWord}, {"saftnnruc", G::Section, Op::SectionWord},
    {"saftnrestart", G::Section, Op::SectionWord}, {"saftnrstcont", G::Section, Op::SectionWord},
    {"saftnstart", G::Section, Op::SectionWord}, {"sectexpand", G::Section, Op::SectionWord},
    {"sectlinegrid", G::Section, Op::SectionWord}, {"sectspecifycl", G::Section, Op::SectionWord},
    {"sectspecifyl", G::Section, Op::SectionWord}, {"sectdefaultcl", G::Section, Op::SectionWord},
    {"stextflow", G::Section, Op::SectionWord},
    // document formatting
    {"paperw", G::Section, Op::SectionWord}, {"paperh", G::Section, Op::SectionWord},
    {"psz", G::Section, Op::SectionWord}, {"margl", G::Section, Op::SectionWord},
    {"margr", G::Section, Op::SectionWord}, {"margt", G::Section, Op::SectionWord},
    {"margb", G::Section, Op::SectionWord}, {"facingp", G::Section, Op::SectionWord},
    {"gutter", G::Section, Op::SectionWord}, {"ogutter", G::Section, Op::SectionWord},
    {"rtlgutter", G::Section, Op::SectionWord}, {"gutterprl", G::Section, Op::SectionWord},
    {"margmirror", G::Section, Op::SectionWord}, {"landscape", G::Section, Op::SectionWord},
    {"pgnstart", G::Section, Op::SectionWord}, {"widowctrl", G::Section, Op::SectionWord},
    {"ftnbj", G::Section, Op::SectionWord}, {"ftntj", G::Section, Op::SectionWord},
    {"ftnstart", G::Section, Op::SectionWord}, {"ftnrstpg", G::Section, Op::SectionWord},
    {"ftnrestart", G::Section, Op::SectionWord}, {"ftnrstcont", G::Section, Op::SectionWord},
    {"ftnnar", G::Section, Op::SectionWord}, {"ftnnalc", G::Section, Op::SectionWord},
    {"ftnnauc", G::Section, Op::SectionWord}, {"ftnnrlc", G::Section, Op::SectionWord},
    {"ftnnruc", G::Section, Op::SectionWord}, {"endnotes", G::Section, Op::SectionWord},
    {"enddoc", G::Section, Op::SectionWord}, {"aendnotes", G::Section, Op::SectionWord},
    {"aenddoc", G::Section, Op::SectionWord}, {"aftnbj", G::Section, Op::SectionWord},
    {"aftntj", G::Section, Op::SectionWord}, {"aftnstart", G::Section, Op::SectionWord},
    {"aftnrestart", G::Section, Op::SectionWord}, {"aftnrstcont", G::Section, Op::SectionWord},
    {"aftnnar", G::Section, Op::SectionWord}, {"aftnnalc", G::Section, Op::SectionWord},
    {"aftnnauc", G::Section, Op::SectionWord}, {"aftnnrlc", G::Section, Op::SectionWord},
    {"aftnnruc", G::Section, Op::SectionWord}, {"fet", G::Section, Op::SectionWord},
    {"hyphauto", G::Section, Op::SectionWord}, {"hyphhotz", G::Section, Op::SectionWord},
    {"hyphconsec", G::Section, Op::SectionWord}, {"hyphcaps", G::Section, Op::SectionWord},
    {"formshade", G::Section, Op::SectionWord},

    // --- inside a note ---
    {"ftnalt", G::Note, Op::Endnote},

};

// Open addressing over the names: a word is looked up once per appearance, so the
// lookup is a hash, a compare and an array read.
class Index {
public:
    Index()
    {
        for (const Word& w : kWords) {
            Name& name = slotOf(w.name);
            if (w.group == Group::Destination)
                name.destination = &w;
            else if (!name.byScope[size_t(scopeOf(w.group))])
                name.byScope[size_t(scopeOf(w.group))] = &w;
            if (w.written)
                written_[size_t(w.op)].push_back({w.argument, '\\' + w.name.toByteArray()});
        }
    }

    const Word* find(QByteArrayView name, Scope scope) const
    {
        for (size_t slot = hash(name) & kMask; slots_[slot].name.data(); slot = (slot + 1) & kMask)
            if (slots_[slot].name == name)
                return slots_[slot].destination ? slots_[slot].destination : slots_[slot].byScope[size_t(scope)];
        return nullptr;
    }

    const QByteArray& wordFor(Op op, int argument) const
    {
        static const QByteArray none;
        for (const auto& [value, spelled] : written_[size_t(op)])
            if (value == argument)
                return spelled;
        Q_ASSERT_X(false, "wordFor", "no word is written for this operation");
        return none;
    }

private:
    static constexpr size_t kSlots = 1024; // a little over three times the names
    static constexpr size_t kMask = kSlots - 1;
    static constexpr size_t kScopes = size_t(Scope::Other) + 1;

    struct Name {
        QByteArrayView name;
        const Word* destination = nullptr;
        std::array<const Word*, kScopes> byScope{};
    };

    static size_t hash(QByteArrayView name)
    {
        size_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    Name& slotOf(QByteArrayView name)
    {
        size_t slot = hash(name) & kMask;
        while (slots_[slot].name.data() && slots_[slot].name != name)
            slot = (slot + 1) & kMask;
        slots_[slot].name = name;
        return slots_[slot];
    }

    std::array<Name, kSlots> slots_{};
    std::array<std::vector<std::pair<int, QByteArray>>, size_t(Op::End)> written_;
};

const Index& index()
{
    static const Index built;
    return built;
}

} // namespace

Scope scopeOf(Group group)
{
    switch (group) {
    case Group::FontTable: return Scope::FontTable;
    case Group::ColourTable: return Scope::ColourTable;
    case Group::StyleSheet: return Scope::StyleSheet;
    case Group::ListTable: return Scope::ListTable;
    case Group::ListOverrideTable: return Scope::ListOverrideTable;
    case Group::Picture: return Scope::Picture;
    case Group::Object: return Scope::Object;
    case Group::ParagraphNumbering: return Scope::ParagraphNumbering;
    case Group::Document:
    case Group::Special:
    case Group::Table:
    case Group::Character:
    case Group::Paragraph:
    case Group::Field:
    case Group::Section: return Scope::Body;
    case Group::Note: return Scope::Note;
    case Group::Destination: return Scope::Other;
    }
    return Scope::Other;
}

std::span<const Word> vocabulary()
{
    return kWords;
}

const Word* findWord(QByteArrayView name, Scope scope)
{
    return index().find(name, scope);
}

const QByteArray& wordFor(Op op, int argument)
{
    return index().wordFor(op, argument);
}

QByteArray fuzzDictionary()
{
    QByteArray out = "# The RTF reader's control words, from its vocabulary (rtfprobe dict).\n";
    // The syntax the tokenizer knows besides the words.
    for (const char* token : {"{\\\\rtf1", "{\\\\*", "\\\\'", "\\\\bin", "\\\\~", "\\\\-", "\\\\_"})
        out += QByteArray("\"") + token + "\"\n";
    QList<QByteArray> names;
    for (const Word& w : kWords)
        if (!names.contains(w.name.toByteArray()))
            names.append(w.name.toByteArray());
    for (const QByteArray& name : std::as_const(names))
        out += "\"\\\\" + name + "\"\n";
    return out;
}

} // namespace platform::rtf

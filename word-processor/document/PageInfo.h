#pragma once
// Laying a document out into preview pages: the pages come from one snapshot of the
// document and are placed at the page's left margin below the header.
// The loop always advances, and a page with no room for text is refused instead of
// looping, whatever the margins are.

#include "PagePreview.h"
#include "PageLayout.h"
#include "Result.h"

#include <QList>
#include <QPicture>
#include <vector>
#include <memory>

namespace PageInfo {

// The layout rectangle: width and height rounded to whole twips, halves to even.
QRect layoutRect(long double widthTwips, long double heightTwips);

// The first position of every page of the whole snapshot laid out in pages of the
// given size; an empty document gives [0]. Any thread (the snapshot's own rules).
platform::Result<QList<int>> layOutPages(platform::PageLayout& layout, long double widthTwips,
                                         long double heightTwips);

// Each page recorded as a picture in twips, made where the layout was laid out, so
// that showing a page elsewhere does not lay the document out again (a layout
// belongs to the thread that made it). Any thread.
using PagePictures = std::vector<QPicture>;
std::shared_ptr<const PagePictures> recordPages(platform::PageLayout& layout, const QList<int>& starts,
                                                long double widthTwips, long double heightTwips);

// One preview page per start, each drawn when it is shown: from its recorded picture
// when there is one, else from `layout`. Into `preview` (expected cleared and inside
// an update bracket). GUI thread.
void placePages(const std::shared_ptr<platform::PageLayout>& layout, platform::PagePreview& preview,
                const QList<int>& starts, long double widthTwips, long double heightTwips,
                std::shared_ptr<const PagePictures> pictures = nullptr);

// Clears `preview` and shows the pages inside an update bracket, back on the page that
// was current (the last page when there are fewer). GUI thread.
void showPages(platform::PagePreview& preview, const std::shared_ptr<platform::PageLayout>& layout,
               const QList<int>& starts, QSizeF content, std::shared_ptr<const PagePictures> pictures = nullptr);

// layOutPages() then placePages(): lays the whole of `layout` out into `preview`
// (expected cleared and inside an update bracket): page 1 on the preview's first page, one added page for each further page.
// Returns the first position of every page; an empty document gives [0].
// The preview's pages draw from `layout` when shown, so it must be a snapshot.
platform::Result<QList<int>> PaginateToPreview(std::shared_ptr<platform::PageLayout> layout,
                                               platform::PagePreview& preview, long double widthTwips,
                                               long double heightTwips);

// A rebuild of `preview` from a snapshot of `document`: clears it inside an update
// bracket, lays the document out into the content area (less 14 twips of width),
// and returns to the page that was current (the last page when there are fewer).
// Returns the page starts.
platform::Result<QList<int>> RebuildPreviewPages(platform::PagePreview& preview, const QTextDocument& document);

// The content rectangle of a rebuild: content width less 14 twips, content height.
QSizeF rebuildContentSize(const platform::PagePreview& preview);

// The position the editor scrolls to for a preview page: the start of that page,
// position 1 when the page has no entry.
int targetForPage(const QList<int>& pageStarts, int page);

// Whether a change of the preview's current page moves the editor.
bool editorFollowsPage(bool thumbnailsVisible, bool previewReady, int pageCount, bool paperChange);

} // namespace PageInfo

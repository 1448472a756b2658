#pragma once
// Laying a document out into preview pages: the pages come from one snapshot of the
// document and are placed at the page's left margin below the header.
// The loop always advances, and a page with no room for text is refused instead of
// looping, whatever the margins are.

#include "PagePreview.h"
#include "PageLayout.h"
#include "Result.h"

#include <QList>
#include <memory>

namespace PageInfo {

// The layout rectangle: width and height rounded to whole twips, halves to even.
QRect layoutRect(long double widthTwips, long double heightTwips);

// Lays the whole of `layout` out into `preview` (expected cleared and inside an update
// bracket): page 1 on the preview's first page, one added page for each further page.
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

#include "DocumentCopy.h"

#include "PageLayout.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <algorithm>
#include <map>

namespace platform {

namespace {

constexpr int kFirstSliceCharacters = 16384;

bool inTopFlow(const QTextDocument& doc, int position) { return doc.frameAt(position) == doc.rootFrame(); }

} // namespace

SlicedDocumentCopy::SlicedDocumentCopy(const QTextDocument& document) : document_(&document)
{
    edits_ = QObject::connect(&document, &QTextDocument::contentsChanged, [this] { edited_ = true; });
    restart();
}

SlicedDocumentCopy::~SlicedDocumentCopy() { QObject::disconnect(edits_); }

void SlicedDocumentCopy::restart()
{
    copy_ = std::make_unique<CopiedDocument>();
    imageNames_.clear();
    copied_ = 0;
    complete_ = false;
    edited_ = false;
}

bool SlicedDocumentCopy::complete() const { return complete_ && !edited_ && document_; }

// Slices end before a paragraph break that a paragraph of the top flow follows, after
// another one: a slice then starts with that break, which makes the paragraph, with
// its format, where the slice goes in. Never inside a table.
int SlicedDocumentCopy::nextCut(int from, int characters) const
{
    const QTextDocument& doc = *document_;
    const int length = documentLength(doc);
    const int target = from + std::max(characters, 1);
    if (target >= length)
        return length;
    for (QTextBlock b = doc.findBlock(target); b.isValid(); b = b.next()) {
        const int cut = b.position() - 1;
        if (cut > from && b.previous().isValid() && inTopFlow(doc, b.position())
            && inTopFlow(doc, b.previous().position()))
            return cut;
    }
    return length;
}

bool SlicedDocumentCopy::copyMore(int characters)
{
    if (!document_)
        return false;
    if (edited_) {
        ++restarts_;
        restart();
    }
    if (complete_)
        return true;
    const QTextDocument& doc = *document_;
    const int from = copied_;
    const int to = nextCut(from, characters);
    QTextCursor range(const_cast<QTextDocument*>(&doc)); // only read
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    copy_->slices.emplace_back(range);
    // The paragraphs that start in the slice: their lists, and the pictures they show.
    for (QTextBlock b = doc.findBlock(from == 0 ? 0 : from + 1); b.isValid() && b.position() <= to; b = b.next()) {
        const QTextList* list = b.textList();
        copy_->lists.push_back(list ? list->objectIndex() : -1);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                imageNames_.push_back(f.toImageFormat().name());
        }
    }
    lastSlice_ = to - from;
    copied_ = to;
    complete_ = to >= documentLength(doc);
    return complete_;
}

bool SlicedDocumentCopy::copyFor(std::chrono::microseconds budget)
{
    const double wanted = double(std::chrono::nanoseconds(budget).count());
    const int characters = nanosecondsPerCharacter_ > 0
                               ? int(std::clamp(wanted / nanosecondsPerCharacter_, 1024.0, 1e8))
                               : kFirstSliceCharacters;
    QElapsedTimer timer;
    timer.start();
    const bool done = copyMore(characters);
    if (lastSlice_ > 0)
        nanosecondsPerCharacter_ = double(std::max<qint64>(timer.nsecsElapsed(), 1)) / lastSlice_;
    return done;
}

std::unique_ptr<CopiedDocument> SlicedDocumentCopy::take()
{
    if (!complete())
        return nullptr;
    const QTextDocument& doc = *document_;
    std::unique_ptr<CopiedDocument> copy = std::move(copy_);
    const QTextBlock first = doc.begin();
    copy->firstBlockFormat = first.blockFormat();
    copy->firstCharFormat = first.charFormat();
    if (const QTextList* list = first.textList())
        copy->firstListFormat = list->format();
    std::sort(imageNames_.begin(), imageNames_.end());
    imageNames_.erase(std::unique(imageNames_.begin(), imageNames_.end()), imageNames_.end());
    for (const QString& name : imageNames_) {
        const QUrl url(name);
        const QVariant image = doc.resource(QTextDocument::ImageResource, url);
        if (image.isValid())
            copy->images.emplace_back(url, image);
    }
    copy->defaultFont = doc.defaultFont();
    copy->defaultTextOption = doc.defaultTextOption();
    copy->indentWidth = doc.indentWidth();
    copy->pageSize = doc.pageSize();
    copy->rootFrameFormat = doc.rootFrame()->frameFormat();
    copy->title = doc.metaInformation(QTextDocument::DocumentTitle);
    copy->url = doc.metaInformation(QTextDocument::DocumentUrl);
    copy->defaultStyleSheet = doc.defaultStyleSheet();
    copy->baseUrl = doc.baseUrl();
    copy->length = documentLength(doc);
    restart();
    return copy;
}

std::unique_ptr<QTextDocument> CopiedDocument::assemble()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc.get());
    for (const QTextDocumentFragment& slice : slices) {
        end.movePosition(QTextCursor::End);
        end.insertFragment(slice);
    }
    slices.clear();
    // The first paragraph's own format, which a copy from the start drops when the
    // paragraph is empty (its list stays as the lists below make it).
    QTextCursor start(doc.get());
    start.setBlockFormat(firstBlockFormat);
    start.setBlockCharFormat(firstCharFormat);
    // Each slice made lists of its own: the paragraphs of one list go back into one.
    std::map<int, QTextList*> merged;
    size_t i = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && i < lists.size(); b = b.next(), ++i) {
        if (lists[i] < 0)
            continue;
        QTextList* own = b.textList();
        const auto [at, first] = merged.try_emplace(lists[i], own);
        if (first && !own) {
            QTextCursor(b).createList(firstListFormat);
            at->second = b.textList();
        } else if (at->second && own != at->second) {
            at->second->add(b);
        }
    }
    lists.clear();
    doc->rootFrame()->setFrameFormat(rootFrameFormat);
    doc->setMetaInformation(QTextDocument::DocumentTitle, title);
    doc->setMetaInformation(QTextDocument::DocumentUrl, url);
    doc->setPageSize(pageSize);
    doc->setIndentWidth(indentWidth);
    doc->setDefaultTextOption(defaultTextOption);
    doc->setDefaultFont(defaultFont);
    doc->setDefaultStyleSheet(defaultStyleSheet);
    doc->setBaseUrl(baseUrl);
    for (const auto& [name, image] : images)
        doc->addResource(QTextDocument::ImageResource, name, image);
    images.clear();
    return doc;
}

} // namespace platform

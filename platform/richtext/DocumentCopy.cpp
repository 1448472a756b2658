#include "DocumentCopy.h"

#include "PageLayout.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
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
    copy_ = std::make_unique<QTextDocument>();
    copy_->setUndoRedoEnabled(false);
    imageNames_.clear();
    lists_.clear();
    joined_.clear();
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
    if (characters >= length - from)
        return length;
    const int target = from + std::max(characters, 1);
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
    const int firstBlock = from == 0 ? 0 : copy_->blockCount();
    QTextCursor end(copy_.get());
    end.movePosition(QTextCursor::End);
    end.insertFragment(QTextDocumentFragment(range));
    // The paragraphs that start in the slice: their lists, and the pictures they show.
    for (QTextBlock b = doc.findBlock(from == 0 ? 0 : from + 1); b.isValid() && b.position() <= to; b = b.next()) {
        const QTextList* list = b.textList();
        lists_.push_back(list ? list->objectIndex() : -1);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                imageNames_.push_back(f.toImageFormat().name());
        }
    }
    joinLists(firstBlock);
    lastSlice_ = to - from;
    copied_ = to;
    complete_ = to >= documentLength(doc);
    return complete_;
}

void SlicedDocumentCopy::joinLists(int firstBlock)
{
    size_t i = size_t(firstBlock);
    for (QTextBlock b = copy_->findBlockByNumber(firstBlock); b.isValid() && i < lists_.size(); b = b.next(), ++i) {
        if (lists_[i] < 0)
            continue;
        QTextList* own = b.textList();
        QTextList*& joined = joined_[lists_[i]];
        if (!joined)
            joined = own;
        else if (own != joined)
            joined->add(b);
    }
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

std::unique_ptr<QTextDocument> SlicedDocumentCopy::take()
{
    if (!complete())
        return nullptr;
    const QTextDocument& doc = *document_;
    QTextDocument& copy = *copy_;
    // The first paragraph's own format, which a copy from the start drops when the
    // paragraph is empty, and then its list too.
    const QTextBlock first = doc.begin();
    QTextCursor start(&copy);
    // Its list is the source's object: the copy's own (if any) stays.
    QTextBlockFormat format = first.blockFormat();
    format.setObjectIndex(copy.begin().blockFormat().objectIndex());
    start.setBlockFormat(format);
    start.setBlockCharFormat(first.charFormat());
    if (const QTextList* list = first.textList(); list && !copy.begin().textList()) {
        if (QTextList* joined = joined_[list->objectIndex()])
            joined->add(copy.begin());
        else
            start.createList(list->format());
    }
    std::sort(imageNames_.begin(), imageNames_.end());
    imageNames_.erase(std::unique(imageNames_.begin(), imageNames_.end()), imageNames_.end());
    for (const QString& name : imageNames_) {
        const QUrl url(name);
        const QVariant image = doc.resource(QTextDocument::ImageResource, url);
        if (image.isValid())
            copy.addResource(QTextDocument::ImageResource, url, image);
    }
    copy.rootFrame()->setFrameFormat(doc.rootFrame()->frameFormat());
    copy.setMetaInformation(QTextDocument::DocumentTitle, doc.metaInformation(QTextDocument::DocumentTitle));
    copy.setMetaInformation(QTextDocument::DocumentUrl, doc.metaInformation(QTextDocument::DocumentUrl));
    copy.setPageSize(doc.pageSize());
    copy.setIndentWidth(doc.indentWidth());
    copy.setDefaultTextOption(doc.defaultTextOption());
    copy.setDefaultFont(doc.defaultFont());
    copy.setDefaultStyleSheet(doc.defaultStyleSheet());
    copy.setBaseUrl(doc.baseUrl());
    std::unique_ptr<QTextDocument> taken = std::move(copy_);
    taken->moveToThread(nullptr);
    restart();
    return taken;
}

} // namespace platform

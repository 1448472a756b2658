#include "TypeList.h"

#include "platform/core/Cp1252.h"

namespace {

void putField(QByteArray& out, const QString& text, int capacity)
{
    const QByteArray bytes = platform::Cp1252::fromUnicode(text).left(capacity);
    out.append(char(bytes.size()));
    out.append(bytes);
    out.append(capacity - bytes.size(), '\0');
}

QString takeField(QByteArrayView bytes, int offset, int capacity)
{
    const int length = std::min(int(static_cast<unsigned char>(bytes[offset])), capacity);
    return platform::Cp1252::toUnicode(bytes.sliced(offset + 1, length));
}

} // namespace

TemplateRecord TemplateRecord::make(const QString& category, const QString& fileName)
{
    // Cut as Windows-1252 bytes, which is what the record holds.
    const auto cut = [](const QString& text, int capacity) {
        return platform::Cp1252::toUnicode(platform::Cp1252::fromUnicode(text).left(capacity));
    };
    return {cut(category, kCategoryCapacity), cut(fileName, kFileNameCapacity)};
}

QByteArray TemplateRecord::encode() const
{
    QByteArray out;
    out.reserve(kSize);
    putField(out, Category, kCategoryCapacity);
    putField(out, FileName, kFileNameCapacity);
    return out;
}

TemplateRecord TemplateRecord::decode(QByteArrayView bytes)
{
    return {takeField(bytes, 0, kCategoryCapacity), takeField(bytes, 1 + kCategoryCapacity, kFileNameCapacity)};
}

QList<TemplateRecord> TemplateRecord::decodeAll(QByteArrayView bytes)
{
    QList<TemplateRecord> records;
    for (qsizetype at = 0; at + kSize <= bytes.size(); at += kSize)
        records.append(decode(bytes.sliced(at, kSize)));
    return records;
}

TTypeList::~TTypeList()
{
    // Iteratively, so a long list does not recurse through the node destructors.
    while (Head)
        Head = std::move(Head->next);
    Count = 0;
}

void TTypeList::Add(const TemplateRecord& record)
{
    auto node = std::make_unique<Node>(Node{record, nullptr});
    Node* added = node.get();
    if (tail_)
        tail_->next = std::move(node);
    else
        Head = std::move(node);
    tail_ = added;
    ++Count;
}

const TTypeList::Node* TTypeList::nodeAt(int index) const
{
    if (index < 0 || index >= Count)
        return nullptr;
    const Node* node = Head.get();
    int at = 0;
    if (cursor_ && cursorIndex_ <= index) {
        node = cursor_;
        at = cursorIndex_;
    }
    for (; at < index; ++at)
        node = node->next.get();
    cursor_ = node;
    cursorIndex_ = index;
    return node;
}

TemplateRecord TTypeList::Get(int index) const
{
    const Node* node = nodeAt(index);
    return node ? node->record : TemplateRecord{};
}

void TTypeList::Delete(int index)
{
    if (index < 0 || index >= Count)
        return;
    cursor_ = nullptr;
    cursorIndex_ = -1;
    std::unique_ptr<Node>* link = &Head;
    Node* previous = nullptr;
    for (int at = 0; at < index; ++at) {
        previous = link->get();
        link = &(*link)->next;
    }
    *link = std::move((*link)->next);
    if (!*link)
        tail_ = previous;
    --Count;
}

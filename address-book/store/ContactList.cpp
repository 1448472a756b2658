#include "ContactList.h"

#include "ContactStore.h"
#include "Cp1252.h"

#include <algorithm>

namespace address_book {
namespace {

int fold(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// The Windows-1252 byte of the character at `i`, '?' for none; moves `i` past it (a
// surrogate pair is one character without a code).
int sortByte(QStringView text, qsizetype& i)
{
    const QChar c = text[i++];
    if (c.unicode() < 0x80)
        return c.unicode();
    const int code = platform::Cp1252::fromUnicode(c);
    if (code >= 0)
        return code;
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        ++i;
    return '?';
}

} // namespace

int compareListText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const int ca = fold(static_cast<unsigned char>(a[i]));
        const int cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareListText(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t ua = a[i].unicode();
        const char16_t ub = b[j].unicode();
        int ca;
        int cb;
        if (ua == ub && !QChar::isSurrogate(ua)) {
            ++i;
            ++j;
            continue;
        }
        if (ua < 0x80 && ub < 0x80) { // the common case, without the code table
            ca = fold(ua);
            cb = fold(ub);
            ++i;
            ++j;
        } else {
            ca = fold(sortByte(a, i));
            cb = fold(sortByte(b, j));
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    const bool aDone = i >= a.size();
    const bool bDone = j >= b.size();
    return aDone == bDone ? 0 : (aDone ? -1 : 1);
}

std::vector<ContactRow> contactRows(const ContactStore& store)
{
    std::vector<ContactRow> rows;
    rows.reserve(size_t(store.count()));
    for (const ContactRecord& r : store.records())
        rows.push_back({r.number, r.text});
    return rows;
}

void ContactListModel::setRows(std::vector<ContactRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    checked_.assign(rows_.size(), false);
    endResetModel();
}

void ContactListModel::setAllChecked(bool checked)
{
    std::fill(checked_.begin(), checked_.end(), checked);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

QModelIndex ContactListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || size_t(row) >= rows_.size() || column >= kColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const ContactRow& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return r.column(index.column()).toString();
    case Qt::CheckStateRole:
        return index.column() == 0 ? QVariant(checked_[size_t(index.row())] ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ContactNumberRole: return r.number;
    default: return QVariant();
    }
}

bool ContactListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    checked_[size_t(index.row())] = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0: return QStringLiteral("Surname");
    case 1: return QStringLiteral("Name");
    case 2: return QStringLiteral("Email Address");
    default: return QVariant();
    }
}

ContactSortProxy::ContactSortProxy(ContactListModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model)
{
    // A changed check box must not move its row among equal ones.
    setDynamicSortFilter(false);
    setSourceModel(model);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { keysColumn_ = -1; });
}

const ContactRow& ContactSortProxy::rowAt(int listRow) const
{
    return model_->row(mapToSource(index(listRow, 0)).row());
}

bool ContactSortProxy::isCheckedAt(int listRow) const
{
    return model_->isChecked(mapToSource(index(listRow, 0)).row());
}

std::vector<qint64> ContactSortProxy::checkedNumbers() const
{
    std::vector<qint64> numbers;
    for (int i = 0; i < rowCount(); ++i)
        if (isCheckedAt(i))
            numbers.push_back(rowAt(i).number);
    return numbers;
}

int ContactSortProxy::findRowBySurname(QStringView surname) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (rowAt(i).surname().startsWith(surname, Qt::CaseInsensitive))
            return i;
    return -1;
}

void ContactSortProxy::setRows(std::vector<ContactRow> rows, int column)
{
    // Unsorted while the rows change, so they are sorted once, below.
    model_->setRows({});
    QSortFilterProxyModel::sort(-1);
    model_->setRows(std::move(rows));
    sort(column);
}

void ContactSortProxy::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
    (void)rowCount(); // a mapping made on demand is sorted now
    keys_ = QByteArray();
    keyStarts_ = {};
    keysColumn_ = -1;
}

void ContactSortProxy::buildKeys(int column) const
{
    const int n = model_->rowCount();
    qsizetype total = 0;
    for (int i = 0; i < n; ++i)
        total += model_->row(i).column(column).size();
    keys_.resize(total); // an upper bound: a surrogate pair gives one byte
    keyStarts_.clear();
    keyStarts_.reserve(size_t(n) + 1);
    keyStarts_.push_back(0);
    char* out = keys_.data();
    qsizetype at = 0;
    for (int i = 0; i < n; ++i) {
        const QStringView text = model_->row(i).column(column);
        for (qsizetype c = 0; c < text.size();)
            out[at++] = char(sortByte(text, c));
        keyStarts_.push_back(at);
    }
    keysColumn_ = column;
}

bool ContactSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (keysColumn_ != left.column())
        buildKeys(left.column());
    const auto key = [this](int row) {
        const qsizetype begin = keyStarts_[size_t(row)];
        return QByteArrayView(keys_.constData() + begin, keyStarts_[size_t(row) + 1] - begin);
    };
    return compareListText(key(left.row()), key(right.row())) < 0;
}

} // namespace address_book

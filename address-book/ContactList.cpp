#include "ContactList.h"

#include "ContactStore.h"
#include "Cp1252.h"

#include <algorithm>
#include <numeric>

namespace address_book {
namespace {

unsigned char fold(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

int compareListText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = fold(static_cast<unsigned char>(a[i]));
        const unsigned char cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareListText(QStringView a, QStringView b)
{
    return compareListText(platform::Cp1252::fromUnicode(a), platform::Cp1252::fromUnicode(b));
}

std::vector<ContactRow> contactRows(const ContactStore& store)
{
    std::vector<ContactRow> rows;
    rows.reserve(size_t(store.count()));
    for (const ContactRecord& r : store.records())
        rows.push_back({r.number, r.textOf(Surname), r.textOf(Name), r.textOf(Email)});
    return rows;
}

void sortContactRows(std::vector<ContactRow>& rows, int column)
{
    // Encode each text once instead of at every comparison.
    std::vector<QByteArray> keys;
    keys.reserve(rows.size());
    for (const ContactRow& r : rows)
        keys.push_back(platform::Cp1252::fromUnicode(r.column(column)));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return compareListText(keys[x], keys[y]) < 0; });
    std::vector<ContactRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

int findRowBySurname(const std::vector<ContactRow>& rows, const QString& surname)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].surname.startsWith(surname, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

} // namespace address_book

#include "TemplateCatalog.h"

#include <QDir>

#include <algorithm>

namespace {

QList<int> sortedUnique(QList<int> rows, qsizetype size)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [size](int r) { return r < 0 || r >= size; }), rows.end());
    return rows;
}

} // namespace

TemplateCatalog& TemplateCatalog::instance()
{
    static TemplateCatalog catalog;
    return catalog;
}

void TemplateCatalog::setFolder(const QString& folder)
{
    folder_ = folder;
    categoryFile_.setPath(QDir(folder).filePath(QStringLiteral("QuillCatelog.dat")));
    recordFile_.setPath(QDir(folder).filePath(QStringLiteral("QuillTemplateList.dat")));
}

void TemplateCatalog::open()
{
    auto names = categoryFile_.readLines();
    categories = names ? names.value() : QStringList();
    if (currentCategory >= categories.size())
        currentCategory = int(categories.size()) - 1;
    records_ = std::make_unique<TTypeList>();
    if (auto bytes = recordFile_.readBytes())
        for (const TemplateRecord& record : TemplateRecord::decodeAll(bytes.value()))
            records_->Add(record);
    showCurrentCategory();
}

platform::Status TemplateCatalog::close()
{
    platform::Status result = categoryFile_.writeLines(categories);
    if (records_) {
        QByteArray bytes;
        bytes.reserve(qsizetype(records_->Count) * TemplateRecord::kSize);
        for (int i = 0; i < records_->Count; ++i)
            bytes += records_->Get(i).encode();
        const platform::Status saved = recordFile_.writeBytes(bytes);
        if (result && !saved)
            result = saved;
    }
    records_.reset();
    return result;
}

QString TemplateCatalog::currentCategoryName() const
{
    return currentCategory >= 0 && currentCategory < categories.size() ? categories[currentCategory] : QString();
}

bool TemplateCatalog::recordMatches(const TemplateRecord& record, const QString& category) const
{
    return record.Category == TemplateRecord::make(category, {}).Category;
}

void TemplateCatalog::showCurrentCategory()
{
    shown.clear();
    if (!records_ || currentCategory < 0 || currentCategory >= categories.size())
        return;
    const QString category = categories[currentCategory];
    for (int i = 0; i < records_->Count; ++i) {
        const TemplateRecord record = records_->Get(i);
        if (recordMatches(record, category))
            shown.append(record.FileName);
    }
}

void TemplateCatalog::addCategory(const QString& name)
{
    categories.append(name);
    if (currentCategory < 0)
        currentCategory = 0;
}

platform::Status TemplateCatalog::deleteCurrentCategory()
{
    const QString category = currentCategoryName();
    if (category.isNull())
        return platform::Status::success();
    if (records_)
        for (int i = records_->Count - 1; i >= 0; --i)
            if (recordMatches(records_->Get(i), category))
                records_->Delete(i);
    categories.removeAt(currentCategory);
    if (currentCategory >= categories.size())
        currentCategory = int(categories.size()) - 1;
    shown.clear();
    return categoryFile_.writeLines(categories);
}

bool TemplateCatalog::addFiles(const QStringList& paths)
{
    if (currentCategoryName().isNull() || !records_)
        return false;
    for (const QString& path : paths)
        records_->Add(TemplateRecord::make(currentCategoryName(), path));
    shown.append(paths);
    return true;
}

void TemplateCatalog::addRecord(const QString& path)
{
    addFiles({path});
}

void TemplateCatalog::removeRows(QList<int> rows)
{
    rows = sortedUnique(rows, shown.size());
    const QString category = currentCategoryName();
    if (records_)
        for (int row : rows)
            for (int i = 0; i < records_->Count; ++i) {
                const TemplateRecord record = records_->Get(i);
                if (recordMatches(record, category) && record.FileName == shown[row]) {
                    records_->Delete(i);
                    break;
                }
            }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        shown.removeAt(*it);
}

QString TemplateCatalog::takeForOpen(QList<int> rows)
{
    rows = sortedUnique(rows, shown.size());
    if (rows.isEmpty())
        return {};
    const QString path = shown[rows.first()];
    // Every selected row moves down by one when the path goes on top.
    shown.prepend(path);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        shown.removeAt(*it + 1);
    return path;
}

void TemplateCatalog::addSavedTemplate(const QString& path)
{
    if (!shown.isEmpty() && shown.first() == path)
        shown.removeFirst();
    shown.prepend(path);
}

QString TemplateCatalog::templatePathFor(const QString& name) const
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))
        || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return {};
    return QDir(folder_).filePath(QStringLiteral("Templates/") + name + QStringLiteral(".qtm"));
}

// The options library: its one export, ShowForm, shows the options dialog modally and
// writes the options record "Quillsett.bin" beside the library (the program folder)
// when the user confirms. The word processor only reads the record.
#include "LibraryFolder.h"
#include "OptionsRecord.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/Cp1252.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

SCRIVORA_LIBRARY_EXPORT void ShowForm();

namespace {

constexpr int kMostZoomSteps = 11;

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, const char* suffix = nullptr)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    if (suffix)
        box->setSuffix(QString::fromLatin1(suffix));
    return box;
}

// A text that the record's buffer holds whole; otherwise why not.
QString refusal(const QString& what, const QString& text, int capacity)
{
    bool lossless = true;
    const QByteArray encoded = platform::Cp1252::fromUnicode(text, &lossless);
    if (!lossless)
        return QStringLiteral("The %1 may hold only characters of the Western (Windows-1252) character set.").arg(what);
    if (encoded.size() > capacity)
        return QStringLiteral("The %1 may be at most %2 characters long.").arg(what).arg(capacity);
    return QString();
}

class TfrmOptions : public QDialog {
public:
    explicit TfrmOptions(const QString& recordPath) : recordPath_(recordPath)
    {
        setObjectName(QStringLiteral("TfrmOptions"));
        setWindowTitle(QStringLiteral("Tavrel Scrivora Options"));
        auto* root = new QVBoxLayout(this);

        auto* documents = new QGroupBox(QStringLiteral("New Documents"), this);
        auto* documentForm = new QFormLayout(documents);
        font_ = new QFontComboBox(documents);
        font_->setObjectName(QStringLiteral("DefaultFontName"));
        size_ = spin(documents, "DefaultFontSize", 1, 1638, " pt");
        direction_ = new QComboBox(documents);
        direction_->setObjectName(QStringLiteral("TextDirection"));
        direction_->addItems({QStringLiteral("Left to right"), QStringLiteral("Right to left")});
        folder_ = new QLineEdit(documents);
        folder_->setObjectName(QStringLiteral("DocumentFolder"));
        auto* browse = new QPushButton(QStringLiteral("Browse..."), documents);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(folder_, 1);
        folderRow->addWidget(browse);
        documentForm->addRow(QStringLiteral("Default font:"), font_);
        documentForm->addRow(QStringLiteral("Font size:"), size_);
        documentForm->addRow(QStringLiteral("Text direction:"), direction_);
        documentForm->addRow(QStringLiteral("Document folder:"), folderRow);
        root->addWidget(documents);

        auto* window = new QGroupBox(QStringLiteral("Document Window"), this);
        auto* windowForm = new QFormLayout(window);
        zoom_ = spin(window, "InitialZoomStep", 1, kMostZoomSteps);
        panel_ = spin(window, "PanelOffset", 0, 100000, " pixels");
        help_ = new QComboBox(window);
        help_->setObjectName(QStringLiteral("HelpLanguage"));
        help_->addItems({QStringLiteral("English"), QStringLiteral("Afrikaans")});
        windowForm->addRow(QStringLiteral("Starting zoom step:"), zoom_);
        windowForm->addRow(QStringLiteral("Side panels: screen width less"), panel_);
        windowForm->addRow(QStringLiteral("Help language:"), help_);
        root->addWidget(window);

        auto* margins = new QGroupBox(QStringLiteral("Page Margins"), this);
        auto* marginGrid = new QFormLayout(margins);
        top_ = spin(margins, "TopMargin", 0, 500, " mm");
        right_ = spin(margins, "RightMargin", 0, 500, " mm");
        bottom_ = spin(margins, "BottomMargin", 0, 500, " mm");
        left_ = spin(margins, "LeftMargin", 0, 500, " mm");
        marginGrid->addRow(QStringLiteral("Top:"), top_);
        marginGrid->addRow(QStringLiteral("Right:"), right_);
        marginGrid->addRow(QStringLiteral("Bottom:"), bottom_);
        marginGrid->addRow(QStringLiteral("Left:"), left_);
        root->addWidget(margins);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName(QStringLiteral("Buttons"));
        root->addWidget(buttons);

        connect(browse, &QPushButton::clicked, this, [this] {
            const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Document Folder"), folder_->text());
            if (!chosen.isEmpty())
                folder_->setText(QDir::toNativeSeparators(chosen));
        });
        connect(buttons, &QDialogButtonBox::accepted, this, &TfrmOptions::save);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        show(readRecord());
    }

private:
    // The record as it is, or the defaults of a fresh folder.
    OptionsRecord readRecord() const
    {
        const platform::Result<OptionsRecord> stored = readOptionsRecordFile(recordPath_);
        if (stored)
            return stored.value();
        return defaultOptionsRecord();
    }

    void show(const OptionsRecord& r)
    {
        font_->setCurrentFont(QFont(r.DefaultFontName));
        font_->setEditText(r.DefaultFontName);
        size_->setValue(r.DefaultFontSize);
        direction_->setCurrentIndex(r.RightToLeft ? 1 : 0);
        folder_->setText(r.DocumentFolder);
        zoom_->setValue(std::max<int>(1, r.InitialZoomStep));
        panel_->setValue(r.PanelOffset);
        help_->setCurrentIndex(r.AfrikaansHelp ? 1 : 0);
        top_->setValue(r.TopMargin);
        right_->setValue(r.RightMargin);
        bottom_->setValue(r.BottomMargin);
        left_->setValue(r.LeftMargin);
    }

    void save()
    {
        OptionsRecord r;
        r.DefaultFontName = font_->currentText();
        r.DocumentFolder = folder_->text();
        r.DefaultFontSize = size_->value();
        r.InitialZoomStep = std::uint8_t(zoom_->value());
        r.PanelOffset = panel_->value();
        r.AfrikaansHelp = help_->currentIndex() == 1;
        r.RightToLeft = direction_->currentIndex() == 1;
        r.TopMargin = top_->value();
        r.RightMargin = right_->value();
        r.BottomMargin = bottom_->value();
        r.LeftMargin = left_->value();
        // The record's buffers are short and 8-bit: a longer name would be cut and
        // name another font or folder.
        QString why = refusal(QStringLiteral("font name"), r.DefaultFontName, OptionsRecord::kFontNameCapacity);
        if (why.isEmpty())
            why = refusal(QStringLiteral("document folder"), r.DocumentFolder, OptionsRecord::kFolderCapacity);
        if (why.isEmpty()) {
            const platform::Status saved = platform::saveFileAtomically(recordPath_, encodeOptionsRecord(r));
            if (saved) {
                accept();
                return;
            }
            why = saved.error();
        }
        QMessageBox::critical(this, windowTitle(), why);
    }

    QString recordPath_;
    QFontComboBox* font_ = nullptr;
    QSpinBox* size_ = nullptr;
    QComboBox* direction_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QSpinBox* panel_ = nullptr;
    QComboBox* help_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* right_ = nullptr;
    QSpinBox* bottom_ = nullptr;
    QSpinBox* left_ = nullptr;
};

} // namespace

void ShowForm()
{
    const QString folder = libraryFolderOf(reinterpret_cast<void*>(&ShowForm));
    if (folder.isEmpty())
        return;
    TfrmOptions form(QDir(folder).filePath(QStringLiteral("Quillsett.bin")));
    form.exec();
}

#include "FontSmooth.h"

#include "ToolWindowParts.h"

#include "platform/core/Launch.h"
#include "platform/widgets/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

FontSmoothingSystem* g_installed = nullptr;

const char* const kSchema = "org.gnome.desktop.interface";
const char* const kKey = "font-antialiasing";
constexpr int kSettingsDeadlineMs = 30000; // a hung settings daemon must not hang the window

// Runs gsettings with the arguments; the output, or nullopt when it is missing or failed.
std::optional<QByteArray> runSettings(const QStringList& arguments)
{
    const QString program = platform::programOnPath(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kSettingsDeadlineMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

FontSmoothingSystem& FontSmoothingSystem::instance()
{
    static DesktopFontSmoothing desktop;
    return g_installed ? *g_installed : desktop;
}

void FontSmoothingSystem::setInstance(FontSmoothingSystem* system)
{
    g_installed = system;
}

DesktopFontSmoothing::Antialiasing DesktopFontSmoothing::parse(const QByteArray& output)
{
    const QByteArray value = output.trimmed();
    if (value == "'none'")
        return Antialiasing::None;
    if (value == "'grayscale'")
        return Antialiasing::Grayscale;
    if (value == "'rgba'")
        return Antialiasing::Rgba;
    return Antialiasing::Unknown;
}

std::optional<DesktopFontSmoothing::Antialiasing> DesktopFontSmoothing::read()
{
    const std::optional<QByteArray> output =
        runSettings({QStringLiteral("get"), QString::fromLatin1(kSchema), QString::fromLatin1(kKey)});
    if (!output)
        return std::nullopt;
    const Antialiasing value = parse(*output);
    if (value == Antialiasing::Unknown)
        return std::nullopt;
    if (value != Antialiasing::None)
        lastOnValue_ = value == Antialiasing::Rgba ? QStringLiteral("rgba") : QStringLiteral("grayscale");
    return value;
}

std::optional<bool> DesktopFontSmoothing::smoothing()
{
    const std::optional<Antialiasing> value = read();
    if (!value)
        return std::nullopt;
    return *value != Antialiasing::None;
}

bool DesktopFontSmoothing::reportsKinds()
{
    return read().has_value();
}

unsigned DesktopFontSmoothing::smoothingType()
{
    switch (read().value_or(Antialiasing::Unknown)) {
    case Antialiasing::Grayscale:
        return Standard;
    case Antialiasing::Rgba:
        return Subpixel;
    case Antialiasing::None:
    case Antialiasing::Unknown:
        break;
    }
    return 0;
}

bool DesktopFontSmoothing::setSmoothing(bool on)
{
    if (!on)
        (void)read(); // remembers the kind in use, to bring it back
    const QString value = on ? lastOnValue_ : QStringLiteral("none");
    return runSettings({QStringLiteral("set"), QString::fromLatin1(kSchema), QString::fromLatin1(kKey), value})
        .has_value();
}

bool DesktopFontSmoothing::openDisplaySettings()
{
    const QString program = platform::programOnPath(QStringLiteral("gnome-control-center"));
    return !program.isEmpty() && platform::Launcher::instance().startDetached(program, {QStringLiteral("display")});
}

TfrmFontSmoothing::TfrmFontSmoothing(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* root = buildToolWindow(this, QStringLiteral("Font Smoothing Options"), QSize(518, 374), 18);
    setWindowTitle(QStringLiteral("Enhance Font Smoothing Options"));
    RbPanel1 = root->itemAt(0)->widget();
    RbPanel1->setFixedHeight(45);
    RbPanel1->setCursor(Qt::PointingHandCursor);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    auto* main = new QFrame(body);
    main->setObjectName(QStringLiteral("MainPanel"));
    main->setStyleSheet(QStringLiteral("#MainPanel { background: white; border: 1px solid #8CA0B4; border-radius: 8px; }"));
    bodyLayout->addWidget(main);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(14, 14, 14, 14);
    mainLayout->setSpacing(12);

    // Two lines: the window is narrower than the sentence.
    chkAnti = new QCheckBox(
        QStringLiteral("Enable Font Smoothing - make font curves appear smoother.\n{ Also known as anti-aliasing }"), main);
    mainLayout->addWidget(chkAnti);

    GroupBox1 = new QGroupBox(QStringLiteral("   Windows XP and Above   "), main);
    auto* group = new QVBoxLayout(GroupBox1);
    rdbStandard = new QRadioButton(QStringLiteral("Standard Anti-Aliasing - CRT screens { Recommended for All Screens }"),
                                   GroupBox1);
    rdbClearType = new QRadioButton(QStringLiteral("ClearType font smoothing - LCD screens"), GroupBox1);
    // Read-outs only: they show the state and take no choice.
    rdbStandard->setEnabled(false);
    rdbClearType->setEnabled(false);
    group->addWidget(rdbStandard);
    group->addWidget(rdbClearType);
    auto* contrastRow = new QHBoxLayout;
    contrastRow->addWidget(new QLabel(QStringLiteral("Contrast Value for ClearType Font:"), GroupBox1));
    lblContrast = new QLabel(QStringLiteral("1400"), GroupBox1);
    contrastRow->addWidget(lblContrast);
    contrastRow->addStretch();
    group->addLayout(contrastRow);
    btnChange = new QPushButton(QStringLiteral("Change Settings..."), GroupBox1);
    btnChange->setEnabled(false);
    auto* changeRow = new QHBoxLayout;
    changeRow->addStretch();
    changeRow->addWidget(btnChange);
    group->addLayout(changeRow);
    mainLayout->addWidget(GroupBox1);
    mainLayout->addStretch();
    root->addWidget(body, 1);

    auto* bar = new ButtonBar(this, false);
    SpeedButton1 = bar->add("?");
    SpeedButton1->setFixedWidth(30);
    bar->row()->addStretch();
    btnClose = bar->add("Close");
    root->addWidget(bar);

    connect(chkAnti, &QCheckBox::clicked, this, &TfrmFontSmoothing::chkAntiClick);
    connect(btnChange, &QPushButton::clicked, this, &TfrmFontSmoothing::btnChangeClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmFontSmoothing::SpeedButton1Click);
    connect(btnClose, &QPushButton::clicked, this, &TfrmFontSmoothing::btnCloseClick);
}

void TfrmFontSmoothing::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centreOnOwner(this);
        FormShow();
    }
}

void TfrmFontSmoothing::FormShow()
{
    LoadFontSmoothingState();
}

void TfrmFontSmoothing::LoadFontSmoothingState()
{
    FontSmoothingSystem& system = FontSmoothingSystem::instance();
    const std::optional<bool> on = system.smoothing();
    // Set without running the click step, which would write the state back.
    chkAnti->setChecked(on.value_or(false));
    if (!on)
        platform::showInformation(QStringLiteral("Font Smoothing is not supported in this version of Windows."));
    if (!system.reportsKinds())
        return;
    const std::optional<unsigned> contrast = system.contrast();
    const unsigned type = system.smoothingType();
    if (type == FontSmoothingSystem::Standard)
        rdbStandard->setChecked(true);
    else if (type == FontSmoothingSystem::Subpixel)
        rdbClearType->setChecked(true);
    btnChange->setEnabled(true);
    if (rdbClearType->isChecked() && contrast)
        lblContrast->setText(QString::number(*contrast));
}

void TfrmFontSmoothing::chkAntiClick()
{
    ApplyFontSmoothing();
}

void TfrmFontSmoothing::ApplyFontSmoothing()
{
    (void)FontSmoothingSystem::instance().setSmoothing(chkAnti->isChecked());
    RbPanel1->update();
}

void TfrmFontSmoothing::btnChangeClick()
{
    (void)FontSmoothingSystem::instance().openDisplaySettings();
}

QString TfrmFontSmoothing::helpText()
{
    return QStringList{
        QStringLiteral("This is a short help tutorial."),
        QString(),
        QStringLiteral("To turn on/off anti-aliasing or font smoothing, just select the \"Font Smoothing\" checkbox."),
        QStringLiteral("- The change will be made immediately."),
        QString(),
        QStringLiteral("If your system is running on Windows XP or above, click on the \"Change Settings...\" button."),
        QString(),
        QStringLiteral("- When the dialog box appears, click on the \"Effects...\" button to make your changes."),
        QStringLiteral("- In the drop down box, select \"Standard\" or \"ClearType\", depending on your display type or "
                       "choice."),
    }
        .join(QLatin1Char('\n'));
}

void TfrmFontSmoothing::SpeedButton1Click()
{
    platform::showInformation(helpText());
}

void TfrmFontSmoothing::btnCloseClick()
{
    close();
}

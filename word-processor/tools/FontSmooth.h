#pragma once
// TfrmFontSmoothing (unit FontSmooth): switches the desktop's font smoothing on and
// off at once and shows which kind is in use. The window keeps no data of its own;
// each showing reads the desktop's state again through FontSmoothingSystem, whose
// default talks to the desktop's interface settings and which tests replace.
#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The desktop's font smoothing.
class FontSmoothingSystem {
public:
    virtual ~FontSmoothingSystem() = default;

    enum Type : unsigned { Standard = 1, Subpixel = 2 }; // any other value: unknown

    // Whether smoothing is on; nullopt when the desktop does not say.
    virtual std::optional<bool> smoothing() = 0;
    // Whether the desktop tells the kind of smoothing (and so may be set up further).
    virtual bool reportsKinds() = 0;
    virtual unsigned smoothingType() = 0;
    // The subpixel contrast, where the desktop has one.
    virtual std::optional<unsigned> contrast() = 0;
    // Takes effect at once; false when the desktop refused.
    virtual bool setSmoothing(bool on) = 0;
    // Starts the desktop's own display settings; false when there are none.
    virtual bool openDisplaySettings() = 0;

    static FontSmoothingSystem& instance();
    static void setInstance(FontSmoothingSystem* system); // nullptr: the desktop's
};

// The GNOME interface settings ("font-antialiasing": none, grayscale, rgba) through
// the gsettings program found on PATH; no contrast. Switching on again brings back
// the kind that was in use when it was switched off (grayscale when none was seen).
class DesktopFontSmoothing : public FontSmoothingSystem {
public:
    std::optional<bool> smoothing() override;
    bool reportsKinds() override;
    unsigned smoothingType() override;
    std::optional<unsigned> contrast() override { return std::nullopt; }
    bool setSmoothing(bool on) override;
    bool openDisplaySettings() override;

    enum class Antialiasing { None, Grayscale, Rgba, Unknown };
    // One line of "gsettings get" output, such as "'rgba'".
    static Antialiasing parse(const QByteArray& output);

private:
    std::optional<Antialiasing> read();
    QString lastOnValue_ = QStringLiteral("grayscale");
};

class TfrmFontSmoothing : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFontSmoothing(QWidget* parent = nullptr);

    QWidget* RbPanel1 = nullptr;
    QCheckBox* chkAnti = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rdbStandard = nullptr;
    QRadioButton* rdbClearType = nullptr;
    QLabel* lblContrast = nullptr;
    QPushButton* btnChange = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* btnClose = nullptr;

    void FormShow();
    void LoadFontSmoothingState();
    void chkAntiClick();
    void ApplyFontSmoothing();
    void btnChangeClick();
    void SpeedButton1Click();
    void btnCloseClick();

    static QString helpText();

protected:
    void showEvent(QShowEvent* event) override;
};

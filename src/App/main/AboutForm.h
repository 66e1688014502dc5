#pragma once

#include <QDialog>

class QLabel;

namespace platform {
class SettingsStore;
}

namespace app {

// The splash screen at start and, later, the About box: a picture with the edition and the
// release under it. A click on the picture closes it.
class TForm_About : public QDialog {
    Q_OBJECT
public:
    explicit TForm_About(QWidget* parent = nullptr);

    // Whether the splash is shown at start: the stored choice, true when there is none.
    static bool ShowSplash(const platform::SettingsStore& settings);

    // Frameless and on top while the program starts; an ordinary modal box afterwards.
    void ShowAsSplash();
    void UseAsAboutBox();

    QLabel* Img_About;
    QLabel* Lab_Edition;
    QLabel* Lab_Release;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showRelease();
};

}  // namespace app

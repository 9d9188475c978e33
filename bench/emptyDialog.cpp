// emptydialog [WxH]: the floor of start-up and memory, a plain Qt dialog with one label over one canvas of the
// given size (default 640x480) that paints itself grey (C0C0C0), centred on the screen as the program's
// dialog is. Esc or the window's close ends it.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

namespace {

class GreyCanvas : public QWidget {
  public:
    explicit GreyCanvas(QSize size) : size_(size) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return size_; }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xC0, 0xC0, 0xC0)); }

  private:
    QSize size_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int width = 640, height = 480;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: emptydialog [WxH]\n");
        return 2;
    }
    QDialog dialog;
    dialog.setWindowTitle("empty dialog");
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(" "));
    layout->addWidget(new GreyCanvas(QSize(width, height)));
    dialog.resize(dialog.sizeHint());
    dialog.winId();
    if (const QScreen* screen = dialog.screen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = dialog.frameGeometry().size();
        dialog.move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
    dialog.show();
    return application.exec();
}

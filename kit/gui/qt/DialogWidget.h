#pragma once

// The window of a DIALOG element: a plain top-level widget, so that Esc, Enter and Tab are keys like any
// other (they reach K_ANY), and its close control hides it and ends the main loop with the last dialog.

#include <QWidget>

namespace kit {

class Element;

class DialogWidget : public QWidget {
    Q_OBJECT
  public:
    explicit DialogWidget(Element* element);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    Element* element_;
};

}  // namespace kit

#pragma once

// Answers the message boxes that open while it lives, from inside their own event loops: a box that blocks
// the test in exec() is found by polling, never by hoping it is up when a timer fires once.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

class QMessageBox;

class MessageBoxAnswerer {
  public:
    // Every 10 ms, hands each visible message box to answer, which must close it. With a deadline in
    // milliseconds (0: none), a box must have been answered and closed by then; when it passes, the answerer
    // looks no more and rejects every dialog still open, so that whatever waits on one goes on.
    explicit MessageBoxAnswerer(std::function<void(QMessageBox*)> answer, int deadline = 0);
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // How many times a box was handed to answer.
    int answered() const { return answered_; }
    // Whether the deadline found no box answered or a dialog still open.
    bool timedOut() const { return timedOut_; }

  private:
    void look();

    std::function<void(QMessageBox*)> answer_;
    int deadline_;
    QElapsedTimer clock_;
    QTimer timer_;
    int answered_ = 0;
    bool timedOut_ = false;
};

#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kpt740::test {

// Answers the next modal dialog that opens with `answer`. The guard fails the test when no
// dialog opened before it goes out of scope, and rejects a dialog that the answer left open,
// so a test whose dialog does not appear, or does not close, fails instead of hanging.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> answer, int limitMilliseconds = 10000)
        : m_answer(std::move(answer)), m_limit(limitMilliseconds),
          m_before(QApplication::activeModalWidget()) {
        m_clock.start();
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    NextModal(const NextModal&) = delete;
    NextModal& operator=(const NextModal&) = delete;
    ~NextModal() {
        m_poll.stop();
        if (!m_answered) {
            ADD_FAILURE() << "no modal dialog opened";
        }
    }

    bool answered() const { return m_answered; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!m_answered) {
            if (modal != nullptr && modal != m_before) {
                m_answered = true;
                m_dialog = modal;
                m_clock.restart();
                m_answer(modal);
            } else if (m_clock.hasExpired(m_limit)) {
                m_poll.stop();
            }
            return;
        }
        // The answer should have closed the dialog; one left open is closed here, and fails.
        if (m_dialog.isNull() || !m_dialog->isVisible()) {
            m_poll.stop();
        } else if (m_clock.hasExpired(m_limit)) {
            ADD_FAILURE() << "the answered dialog stayed open: "
                          << m_dialog->objectName().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(m_dialog.data())) {
                dialog->reject();
            } else {
                m_dialog->close();
            }
            m_poll.stop();
        }
    }

    std::function<void(QWidget*)> m_answer;
    int m_limit;
    QWidget* m_before;
    QPointer<QWidget> m_dialog;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_answered = false;
};

} // namespace kpt740::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace vantor {

// Answers the next modal dialog (of type Modal) once it is up: the answer runs in the event loop of
// the modal call the test makes next, as a user's click would.
template <typename Modal = QWidget>
void WhenModal(const std::type_identity_t<std::function<void(Modal*)>>& answer) {
    QTimer::singleShot(0, [answer] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            WhenModal<Modal>(answer);
            return;
        }
        answer(modal);
    });
}

}  // namespace vantor

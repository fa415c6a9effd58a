/*
 * useDot records the user's decimal separator and the C library's numeric locale, then forces "C".
 * Unless the user already uses ".", it also installs a C QLocale as Qt's default, and restore
 * undoes both.
 */
#include "ui/DecimalSeparator.h"

#include <clocale>

namespace kpt740 {

void DecimalSeparator::useDot(const QLocale& userLocale) {
    m_userSeparator = userLocale.decimalPoint();
    // The C library may have taken the user's numeric conventions when Qt started up.
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr)) {
        m_previousNumeric = numeric;
    }
    std::setlocale(LC_NUMERIC, "C");
    if (m_userSeparator == QStringLiteral(".")) {
        return;
    }
    // The old default is saved only on a real switch, and restore resets it only when m_changed is
    // set.
    m_previousDefault = QLocale();
    QLocale dot = QLocale::c();
    dot.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(dot);
    m_changed = true;
}

void DecimalSeparator::restore() {
    if (!m_previousNumeric.empty()) {
        std::setlocale(LC_NUMERIC, m_previousNumeric.c_str());
        m_previousNumeric.clear();
    }
    if (m_changed) {
        QLocale::setDefault(m_previousDefault);
        m_changed = false;
    }
}

} // namespace kpt740

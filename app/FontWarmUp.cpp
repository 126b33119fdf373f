#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QFontMetrics>

namespace vantor {

FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

void FontWarmUp::applicationMade(const QFont& font) {
    join();
    reader_ = std::thread([font] { QFontMetrics(font).horizontalAdvance(QStringLiteral("0:00")); });
}

void FontWarmUp::join() {
    if (reader_.joinable())
        reader_.join();
}

FontWarmUp::~FontWarmUp() {
    join();
}

}  // namespace vantor

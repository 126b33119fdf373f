#pragma once

#include <QIcon>
#include <QImage>

namespace vantor {

// The program's icons, drawn in code so any size is sharp. The player's is a disc with a rainbow
// sheen; the planner's is a cassette.
QImage PlayerIconImage(int size);
QImage PlannerIconImage(int size);

// Icons holding the drawings at 16, 32, 48, 64, 128 and 256 pixels. Need a QGuiApplication.
QIcon PlayerIcon();
QIcon PlannerIcon();

}  // namespace vantor

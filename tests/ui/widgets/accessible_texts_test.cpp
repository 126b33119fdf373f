// SPDX-License-Identifier: GPL-3.0-or-later
// The steps both windows give a widget what a screen reader says with: a changed text is set, an
// unchanged one is not set again (each setting is an event to a screen reader), and a text equal
// to the one last drawn is not even compared with the widget's.

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>
#include <string>

#include "fakes/TestApplication.h"
#include "ui/widgets/AccessibleTexts.h"

namespace vantor {
namespace {

struct Setter {
    const char* name;
    void (*set)(QWidget*, const std::string&, const std::string*);
    QString (QWidget::*get)() const;
};

const Setter kSetters[] = {
    {"name", SetAccessibleNameIfChanged, &QWidget::accessibleName},
    {"description", SetAccessibleDescriptionIfChanged, &QWidget::accessibleDescription},
    {"tooltip", SetToolTipIfChanged, &QWidget::toolTip},
};

TEST(AccessibleTexts, AChangedTextIsSetAndTheTextLastDrawnStandsForTheWidgetsOwn) {
    TestApplication();
    for (const Setter& setter : kSetters) {
        SCOPED_TRACE(setter.name);
        QWidget widget;
        setter.set(&widget, "Elapsed time", nullptr);
        EXPECT_EQ((widget.*setter.get)(), "Elapsed time");
        setter.set(&widget, "", nullptr);
        EXPECT_EQ((widget.*setter.get)(), "");
        // A text equal to the one drawn is left, even when the widget has since been given
        // another; a different one is set.
        const std::string drawn = "Elapsed time";
        setter.set(&widget, "Other", nullptr);
        setter.set(&widget, "Elapsed time", &drawn);
        EXPECT_EQ((widget.*setter.get)(), "Other");
        setter.set(&widget, "Track length", &drawn);
        EXPECT_EQ((widget.*setter.get)(), "Track length");
    }
}

// Counts the tooltip changes a widget is told of: the one setting of the three that the widget
// itself hears of, offscreen, where no screen reader listens for the others.
class ToolTipChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange)
            ++count;
        return false;
    }
};

TEST(AccessibleTexts, AnUnchangedTextIsNotSetAgain) {
    TestApplication();
    QWidget widget;
    ToolTipChanges changes;
    widget.installEventFilter(&changes);
    SetToolTipIfChanged(&widget, "3. Tin Whistle");
    EXPECT_EQ(changes.count, 1);
    SetToolTipIfChanged(&widget, "3. Tin Whistle");
    const std::string drawn = "2. Other";  // not what the widget has: the widget's own decides
    SetToolTipIfChanged(&widget, "3. Tin Whistle", &drawn);
    EXPECT_EQ(changes.count, 1);
}

}  // namespace
}  // namespace vantor

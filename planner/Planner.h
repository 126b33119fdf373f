#pragma once

#include <optional>
#include <string>

#include "planner/Form1.h"
#include "planner/TextViewer.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// The planner form object: its three numbers, its controls while the window is loaded, and the
// window's event handlers. The numbers are whole seconds and belong to this object, so they
// outlive the window; the controls exist only between Load and Unload. Handlers called while the
// window is not loaded do nothing. Single-threaded: everything runs on the UI thread.
class Planner {
public:
    // `exportPath` is the file "Save / print" writes (empty when the system has no place for it).
    Planner(MessageBoxes& boxes, InputBox& input, TextViewer& viewer, std::string exportPath);

    long long MaxSeconds = 2700;
    long long LeftSeconds = 2700;
    long long UsedSeconds = 0;  // set only here, never by Load

    bool loaded() const { return form_.has_value(); }
    // The controls; only while loaded.
    Form1& form() { return *form_; }
    const Form1& form() const { return *form_; }

    // Opening from the player: the intro message, then Load unless already loaded, and the focus
    // in Text1.
    void Open();
    // Creates the controls in their design state, sets MaxSeconds and LeftSeconds to 2700 and
    // shows the totals.
    void Load();
    // Discards the controls (the window was closed).
    void Unload();

    // Label7 from LeftSeconds, Label5 from UsedSeconds.
    void ShowTotals();
    // Both numbers again from List1, MaxSeconds and the delay option.
    void RecountTotals();

    void Command1Click();  // Add
    void Command2Click();  // Change Maximum
    void Command3Click();  // Remove item
    void Command4Click();  // Save / print
    void delayClick();
    void helpClick(int index);
    void abtClick();

private:
    // The gap counted per song while the delay option is checked.
    static constexpr long long kDelaySeconds = 3;

    void addSeconds(double seconds);

    MessageBoxes& boxes_;
    InputBox& input_;
    TextViewer& viewer_;
    std::string exportPath_;
    std::optional<Form1> form_;
};

}  // namespace vantor

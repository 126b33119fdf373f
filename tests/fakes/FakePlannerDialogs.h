#pragma once

#include <deque>
#include <string>
#include <vector>

#include "planner/TextViewer.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// The planner's message boxes, input box and text viewer, answered from a script and recorded.
class FakePlannerDialogs : public MessageBoxes, public InputBox, public TextViewer {
public:
    struct Message {
        std::string text;
        std::string title;
    };
    struct Question {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    void show(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }

    // Gives the next scripted answer; with none left, the user pressed Cancel.
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultText) override {
        questions.push_back({prompt, title, defaultText});
        if (answers.empty())
            return "";
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void open(const std::string& path) override { opened.push_back(path); }

    std::vector<Message> messages;
    std::vector<Question> questions;
    std::deque<std::string> answers;
    std::vector<std::string> opened;
};

}  // namespace vantor

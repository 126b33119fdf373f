// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "planner/LongWork.h"
#include "planner/Planner.h"
#include "planner/SuggestionDialog.h"
#include "planner/TextViewer.h"
#include "ui/FileDialog.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"
#include "ui/QuestionBox.h"

namespace vantor {

// Every dialog the planner shows, answered from scripts and recorded. A dialog asked with its
// script empty gets Cancel (the input box's empty answer, no file, Cancel). Long work runs on
// the caller's thread to its end, or, with cancelWork set, is cancelled as soon as it has
// started on a thread of its own.
class FakePlannerDialogs : public MessageBoxes,
                           public InputBox,
                           public QuestionBox,
                           public FileDialog,
                           public SuggestionDialog,
                           public TextViewer,
                           public LongWork {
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
    struct FileAsked {
        std::string title;
        std::string start;
    };
    struct Suggestion {
        std::string title;
        std::string report;
        std::string extraCaption;
    };
    // How a suggestion's dialog is answered: the extra button pressed `extraPresses` times,
    // then OK or Cancel.
    struct SuggestionAnswer {
        bool ok = false;
        int extraPresses = 0;
    };

    PlannerDialogs all() { return {*this, *this, *this, *this, *this, *this, *this}; }

    bool run(const std::string& label, const std::function<void(std::stop_token)>& work) override {
        workLabels.push_back(label);
        if (!cancelWork) {
            work({});
            return true;
        }
        std::jthread worker(work);
        worker.request_stop();
        return false;  // the worker is joined here, as a cancelled dialog waits for its work
    }

    void show(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }

    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultText) override {
        questions.push_back({prompt, title, defaultText});
        return Next(answers, std::string());
    }

    Answer question(const std::string& text, const std::string& title) override {
        // Kept apart from `questions`, which holds only what the input box asked.
        asked.push_back({text, title});
        return Next(questionAnswers, Answer::Cancel);
    }

    std::optional<std::string> openFile(const std::string& title,
                                        const std::string& start) override {
        filesAsked.push_back({title, start});
        return Next(fileAnswers, std::optional<std::string>());
    }

    bool confirm(const std::string& title, const std::string& report,
                 const std::string& extraCaption, const std::function<void()>& extra) override {
        suggestions.push_back({title, report, extraCaption});
        // Taken as a copy and already off the script, so `extra` may itself open dialogs or queue
        // more answers without disturbing this one.
        const SuggestionAnswer answer = Next(suggestionAnswers, SuggestionAnswer{});
        // With the default of 0 presses `extra` is never called, so it may then be empty;
        // otherwise it must be callable.
        for (int i = 0; i < answer.extraPresses; ++i) extra();
        return answer.ok;
    }

    void open(const std::string& path) override { opened.push_back(path); }

    std::vector<Message> messages;
    std::vector<Question> questions;
    std::deque<std::string> answers;
    std::vector<Message> asked;  // question boxes
    std::deque<Answer> questionAnswers;
    std::vector<FileAsked> filesAsked;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<Suggestion> suggestions;
    std::deque<SuggestionAnswer> suggestionAnswers;
    std::vector<std::string> opened;
    std::vector<std::string> workLabels;
    bool cancelWork = false;

private:
    // Both parameters must deduce the same T, which is why callers pass a typed fallback such as
    // std::string() and not "".
    template <typename T>
    static T Next(std::deque<T>& script, T none) {
        if (script.empty())
            return none;
        // Moved out before pop_front(), which destroys the front element.
        T answer = std::move(script.front());
        script.pop_front();
        return answer;
    }
};

}  // namespace vantor

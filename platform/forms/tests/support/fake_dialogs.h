#pragma once
// A dialog service for tests: the file and colour dialogs answer what the test says.

#include "platform/forms/dialog_service.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vb {

// Answers from functions set by the test (cancelled when unset) and records the requests.
class FakeDialogs : public DialogService {
public:
    enum class Kind { Open, Save };
    std::function<std::optional<std::string>(Kind kind, const FileDialogRequest& request)> fileAnswer;
    std::function<std::optional<COLORREF>(COLORREF initial, DWORD flags)> colourAnswer;
    std::vector<std::pair<Kind, FileDialogRequest>> fileRequests;
    int colourRequests = 0;

    std::optional<std::string> OpenFile(const FileDialogRequest& request) override {
        return file(Kind::Open, request);
    }
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override {
        return file(Kind::Save, request);
    }
    std::optional<COLORREF> ChooseColour(HWND, COLORREF initial, DWORD flags) override {
        ++colourRequests;
        if (!colourAnswer) return std::nullopt;
        return colourAnswer(initial, flags);
    }

private:
    std::optional<std::string> file(Kind kind, const FileDialogRequest& request) {
        fileRequests.emplace_back(kind, request);
        if (!fileAnswer) return std::nullopt;
        return fileAnswer(kind, request);
    }
};

} // namespace vb

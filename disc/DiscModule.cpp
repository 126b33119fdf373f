// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/DiscModule.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "common/ModuleSymbol.h"
#include "disc/OffThreadDisc.h"
#include "disc/PrintableText.h"

namespace vantor {

namespace {

// What is left of a disc when the code that reads discs cannot be loaded: no disc, saying why.
class UnloadableDisc : public DiscSource {
public:
    explicit UnloadableDisc(std::string problem) : problem_(std::move(problem)) {}

    std::optional<DiscLayout> layout() override { return std::nullopt; }
    // There is never a disc here, so there is nothing that could change.
    bool unchangedSinceLook() override { return true; }
    std::string problem() const override { return problem_; }
    std::uint64_t generation() const override { return 0; }
    bool read(std::int64_t, std::size_t frameCount, std::byte* out, std::stop_token) override {
        // The caller's buffer is filled with silence even though the read fails, so it never holds
        // leftover bytes.
        std::fill_n(out, frameCount * kBytesPerFrame, std::byte{0});
        return false;
    }

private:
    const std::string problem_;
};

}  // namespace

std::unique_ptr<DiscSource> OpenDiscFromModule(const char* drive, const char* module) {
    std::string error;
    // decltype only borrows the entry's declared signature; the function itself is not linked to,
    // its address comes from the module at run time.
    auto* entry = reinterpret_cast<decltype(&VantorOpenDiscSource)>(
        ModuleSymbol(module, kDiscModuleEntry, error));
    if (entry == nullptr) {
        return std::make_unique<UnloadableDisc>("the disc reader cannot be loaded (" +
                                                PrintableText(error) + ")");
    }
    return std::unique_ptr<DiscSource>(entry(drive));
}

std::unique_ptr<CdioOpener> CdioOpenerFromModule(std::string& error, const char* module) {
    auto* entry = reinterpret_cast<decltype(&VantorCdioOpener)>(
        ModuleSymbol(module, kCdioOpenerEntry, error));
    if (entry == nullptr) {
        return nullptr;
    }
    // The entry returns a raw pointer the caller owns, so it is wrapped at once.
    return std::unique_ptr<CdioOpener>(entry());
}

std::unique_ptr<OffThreadDisc> OpenDiscOffThread(const char* drive) {
    // The path is copied because the function below may run after the caller's `drive` string is
    // gone. A null drive becomes an empty path.
    std::string path = drive ? drive : "";
    // The display name must be made before the path is moved into the function.
    std::string name = path.empty() ? "the CD drive" : PrintableText(path);
    return std::make_unique<OffThreadDisc>(std::move(name), [path = std::move(path)] {
        // An empty path is passed on as null, so "" and null open the same source.
        return OpenDiscFromModule(path.empty() ? nullptr : path.c_str());
    });
}

}  // namespace vantor

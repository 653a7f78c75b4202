#pragma once

#include <string>

namespace verda::test {

// A fresh folder under the temporary directory, named verda-<purpose>-XXXXXX, removed with
// everything in it at the end.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& purpose = "test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

} // namespace verda::test

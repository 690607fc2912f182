#pragma once
// Files for tests (tests/support/test_files.cpp, linked into every test program): reading and writing a
// file's bytes, comparing an output with its expected copy kept under a tests/data folder, and the
// one scratch folder a test writes its files in.

#include <string>

namespace pm::test {

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Writes the bytes to a file, replacing it, after making its folder. A write that fails fails the
// running test.
void writeFile(const std::string& path, const std::string& bytes);

// Compares actual with the golden file at goldenPath; true when they are the same. On a difference
// (or a missing golden file) the test fails and actual is written for review to <name>.actual in
// the build tree's test output, under golden/<the golden's folder name>; the source tree is never
// written. With PM_UPDATE_GOLDEN=1 in the environment the golden file is rewritten instead.
bool expectGolden(const std::string& goldenPath, const std::string& actual);

// A new, empty folder of the running test's own, removed with all it holds when the object goes.
// Its name (under the system's temporary folder) names the test and is unique, so tests running at
// once, or the same test run again, never share one. A folder that cannot be made fails the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    // The path of `name` in the folder.
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace pm::test

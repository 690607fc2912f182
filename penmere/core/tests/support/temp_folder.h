#pragma once
// A fresh folder for one test, removed afterwards: the tests' scratch folder, with the names the
// core's tests use.

#include "tests/support/test_files.h"

#include <string>

class TempFolder : public pm::test::ScratchFolder {
public:
    const std::string& Path() const { return path(); }
    // The path of name inside the folder.
    std::string operator/(const std::string& name) const { return file(name); }
};

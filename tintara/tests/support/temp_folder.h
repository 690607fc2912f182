#pragma once
// A fresh folder for one test, removed again when the test ends: the tests' scratch folder, which
// also writes files.

#include "tests/support/test_files.h"

#include <string>

class TempFolder : public pm::test::ScratchFolder {
public:
    // Writes bytes to a file of the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
};

// The bytes of a file, or "<missing>" when it cannot be read.
std::string fileBytes(const std::string& path);

// The bytes of a fixture file of tests/data.
std::string fixture(const std::string& name);

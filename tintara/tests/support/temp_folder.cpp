#include "temp_folder.h"

#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string path = file(name);
    pm::test::writeFile(path, bytes);
    return path;
}

std::string fileBytes(const std::string& path) {
    if (!std::ifstream(path)) return "<missing>";
    return pm::test::readFile(path);
}

std::string fixture(const std::string& name) {
    return fileBytes(std::string(PM_TEST_DATA_DIR) + "/" + name);
}

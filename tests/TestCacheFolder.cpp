// Every game a test starts, in the test's process or as a child of it, keeps its meshes in a
// cache folder of the test runs' own, never in the cache folder of the person running them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TestCacheFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("lanekeep-test-cache-" + std::to_string(::getuid()));
        ::setenv("LANEKEEP_CACHE_DIR", folder.c_str(), 1);
    }
};

const ::testing::Environment* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new TestCacheFolder);

}  // namespace

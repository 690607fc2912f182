#pragma once
// The framework's sample editor application, started as the macro benchmarks use it.

#include "platform/framework/tests/sample/SampleEditor.h"

#include <cstdlib>
#include <memory>

namespace pm::bench {

// Starts the sample application with its main frame, offscreen unless the environment names a
// platform; the caller keeps it for the run.
inline std::unique_ptr<sample::CSampleApp> startSampleApp() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto app = std::make_unique<sample::CSampleApp>();
    app->InitApplication();
    app->InitInstance();
    return app;
}

} // namespace pm::bench

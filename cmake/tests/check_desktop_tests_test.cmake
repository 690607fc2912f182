# Plants a desktop test that retries its input and waits fixed times, runs
# cmake/check_desktop_tests.cmake on it and checks that it reports each of them, then that it
# passes the test once they are gone.
#   cmake -DCHECKER=<check_desktop_tests.cmake> -DWORK=<scratch folder> -P check_desktop_tests_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
set(source ${WORK}/tree/app/desktop_tests/app_desktop_test.cpp)

function(run_checker out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/tree -P ${CHECKER} RESULT_VARIABLE result
                  OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(WRITE ${source} [=[
void f() {
    desk::pumpFor(300);
    desk::clickUntil(p, done);
    desk::xdotool({"mousemove", "1", "2", "sleep", "0.1", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int attempt = 0; attempt < 3; ++attempt) desk::click(p);
}
]=])
run_checker(result text)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a desktop test that retries and waits:\n${text}")
endif()
foreach(expected "app_desktop_test.cpp:2: waits a fixed time" "app_desktop_test.cpp:3: clicks again on its own"
                 "app_desktop_test.cpp:4: pauses its input for a fixed time" "app_desktop_test.cpp:5: sleeps"
                 "app_desktop_test.cpp:6: gives its input again on its own")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report \"${expected}\":\n${text}")
  endif()
endforeach()

file(WRITE ${source} [=[
void f() {
    desk::click(p);
    EXPECT_TRUE(desk::pumpUntil(done)) << "the click did nothing";
    run("select sleep(30)"); // a statement's text may sleep
}
]=])
run_checker(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check failed a desktop test that waits on the desktop:\n${text}")
endif()

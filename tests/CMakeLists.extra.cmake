# Storage: the save loop that the crash test kills, and the fuzz target of the save-file reader.
add_executable(vx_save_loop ${CMAKE_CURRENT_SOURCE_DIR}/core/SaveLoopMain.cpp)
target_link_libraries(vx_save_loop PRIVATE vx_core)
if(TARGET test_core)
  add_dependencies(test_core vx_save_loop)
  target_compile_definitions(test_core PRIVATE VEXALOO_SAVE_LOOP="$<TARGET_FILE:vx_save_loop>")
endif()
if(VEXALOO_FUZZ)
  add_subdirectory(fuzz)
endif()
# Gallery: the layout checks' library, and the gallery and journey programs its tests run.
if(TARGET test_gallery)
  target_link_libraries(test_gallery PRIVATE vx_gallery)
  add_dependencies(test_gallery vexaloo_gallery)
  target_compile_definitions(test_gallery PRIVATE VEXALOO_GALLERY="$<TARGET_FILE:vexaloo_gallery>")
  add_dependencies(test_gallery vexaloo_journey)
  target_compile_definitions(test_gallery PRIVATE VEXALOO_JOURNEY="$<TARGET_FILE:vexaloo_journey>")
endif()
# A phone at the oldest API level the game supports (Android 5, level 21) has neither getifaddrs
# nor posix_spawnp: the stand-ins are built here as that phone's build would have them (the
# source poisons both names), and tested.
add_executable(test_api21 ${CMAKE_SOURCE_DIR}/platform/app/DeviceCalls.cpp
                          ${CMAKE_CURRENT_SOURCE_DIR}/platform/DeviceCallsTest.cpp)
target_include_directories(test_api21 PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(test_api21 PRIVATE VX_API_LEVEL=21)
target_link_libraries(test_api21 PRIVATE PkgConfig::SDL2 GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_api21 DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

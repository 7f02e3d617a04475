# ctest fixture: regenerate into a clean folder, so a failing generator can
# never leave an earlier run's files behind for the tests to pass on.
if(NOT GENERATOR OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DGENERATOR=path -DOUTPUT=dir -P run_generator.cmake")
endif()
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "assetgen failed: ${status}")
endif()

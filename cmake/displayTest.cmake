# kelvo_display_test(<name> <script> PYTHON <interpreter> LABELS <label…> LOCK <resource> ENV <variable…>
#                    [TESTS <test…>]):
# one of the program's display tests, a Python script driving the built program like a user: the calling
# folder's own <script> when it has one, else tests/x11's (the Wine and Wayland folders run those again); all
# its tests, or the ones named. The tests of one display share it, so they hold a lock on it and run one at a
# time. Each gets the program, the source folder and no bytecode files beside the variables given.
function(kelvo_display_test name script)
    cmake_parse_arguments(T "" "PYTHON;LOCK" "LABELS;ENV;TESTS" ${ARGN})
    set(path ${PROJECT_SOURCE_DIR}/tests/x11/${script})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${script})
        set(path ${CMAKE_CURRENT_SOURCE_DIR}/${script})
    endif()
    add_test(NAME ${name} COMMAND ${T_PYTHON} ${path} ${T_TESTS})
    set(env "KELVO_BINARY=$<TARGET_FILE:kelvo>" "KELVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "PYTHONDONTWRITEBYTECODE=1"
        ${T_ENV})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" RESOURCE_LOCK ${T_LOCK} TIMEOUT 300
        ENVIRONMENT "${env}")
endfunction()

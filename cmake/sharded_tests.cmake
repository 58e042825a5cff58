# Registers a GoogleTest program as a few ctest tests, each a process that runs one shard of
# its tests. One process per test spent most of the run starting processes under the
# sanitizers; a failing shard's output names the failing tests. To run some tests alone:
# `build-test/tests/ravlo_tests --gtest_filter=PATTERN`.
function(ravlo_add_sharded_tests target shards)
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        set(name "${target}.shard_${shard}_of_${shards}")
        add_test(NAME ${name} COMMAND ${target})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp")
    endforeach()
endfunction()

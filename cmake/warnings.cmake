# Our own code builds with every warning as an error; third-party code does not.
function(ravlo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

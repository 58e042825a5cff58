# Dependencies: Debian packages, plus Dear ImGui, sol2, LuaJIT and stb fetched by tools/bootstrap.sh.
find_package(PkgConfig REQUIRED)
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)

set(RAVLO_THIRD_PARTY ${CMAKE_SOURCE_DIR}/third_party)
# The sanitizer build links a LuaJIT built with ASan on the system allocator, so that ASan
# also watches the Lua heap.
if(RAVLO_SANITIZE)
    set(RAVLO_LUAJIT ${RAVLO_THIRD_PARTY}/luajit-asan)
    set(RAVLO_BOOTSTRAP "tools/bootstrap.sh --tests")
else()
    set(RAVLO_LUAJIT ${RAVLO_THIRD_PARTY}/luajit)
    set(RAVLO_BOOTSTRAP "tools/bootstrap.sh")
endif()
foreach(part ${RAVLO_THIRD_PARTY}/imgui ${RAVLO_THIRD_PARTY}/sol2 ${RAVLO_LUAJIT} ${RAVLO_THIRD_PARTY}/stb)
    if(NOT EXISTS ${part}/.complete)
        message(FATAL_ERROR "${part} is missing: run ${RAVLO_BOOTSTRAP}")
    endif()
endforeach()

# Static and position-independent: linked into ravlo.svp, whose export list keeps every Lua
# symbol inside, so no other plug-in's libluajit can take its place.
add_library(luajit::luajit STATIC IMPORTED)
set_target_properties(luajit::luajit PROPERTIES
    IMPORTED_LOCATION ${RAVLO_LUAJIT}/src/libluajit.a
    INTERFACE_INCLUDE_DIRECTORIES ${RAVLO_LUAJIT}/src
    INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS};m")

add_library(imgui STATIC
    ${RAVLO_THIRD_PARTY}/imgui/imgui.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_draw.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_tables.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_widgets.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_demo.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${RAVLO_THIRD_PARTY}/imgui)
set_target_properties(imgui PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# Dear ImGui's assertions and debug breaks go through windows/imgui_config.h for everything
# that includes imgui.h: a script's misuse ends its window's frame instead of the host.
target_compile_definitions(imgui PUBLIC "IMGUI_USER_CONFIG=\"${CMAKE_SOURCE_DIR}/windows/imgui_config.h\"")

add_library(sol2 INTERFACE)
target_include_directories(sol2 SYSTEM INTERFACE ${RAVLO_THIRD_PARTY}/sol2/usr/include)
target_compile_definitions(sol2 INTERFACE SOL_LUAJIT=1 SOL_ALL_SAFETIES_ON=1)
target_link_libraries(sol2 INTERFACE luajit::luajit)

add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${RAVLO_THIRD_PARTY}/stb)

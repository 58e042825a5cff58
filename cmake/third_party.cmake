# Dependencies: Debian packages, plus Dear ImGui and sol2 fetched by tools/bootstrap.sh.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)

set(RAVLO_THIRD_PARTY ${CMAKE_SOURCE_DIR}/third_party)
if(NOT EXISTS ${RAVLO_THIRD_PARTY}/imgui/.complete OR NOT EXISTS ${RAVLO_THIRD_PARTY}/sol2/.complete)
    message(FATAL_ERROR "Dear ImGui or sol2 is missing: run tools/bootstrap.sh")
endif()

add_library(imgui STATIC
    ${RAVLO_THIRD_PARTY}/imgui/imgui.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_draw.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_tables.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_widgets.cpp
    ${RAVLO_THIRD_PARTY}/imgui/imgui_demo.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${RAVLO_THIRD_PARTY}/imgui)
set_target_properties(imgui PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

add_library(sol2 INTERFACE)
target_include_directories(sol2 SYSTEM INTERFACE ${RAVLO_THIRD_PARTY}/sol2/usr/include)
target_compile_definitions(sol2 INTERFACE SOL_LUAJIT=1 SOL_ALL_SAFETIES_ON=1)
target_link_libraries(sol2 INTERFACE PkgConfig::LUAJIT)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

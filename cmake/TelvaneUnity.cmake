# Unity builds (TELVANE_UNITY): a target's sources compiled a few at a time
# as one translation unit, so the headers they share (Qt's, GoogleTest's, a
# family's register map with its compile-time checks) are read once per
# group instead of once per source.
#
# Each group is a file made at configure time, unity/<target>_<n>.cpp in
# the build tree: first every header its sources include, then the sources
# themselves; the sources are then not compiled on their own
# (HEADER_FILE_ONLY). The headers come first so that no source's using
# directive reaches a header it did not see in its own translation unit.
# Sources keep their own helpers in anonymous namespaces, often under the
# same names (a table kSensors, a function row), and open namespaces with
# using directives; a group is made only of sources that cannot meet:
#  - sources whose using directives, declarations and namespace aliases
#    (at the start of a line) nest, each one's holding the one's before it
#    in the group, so that a name means in each source what it means alone;
#  - none of which declares at the start of a line (a constant, a helper, a
#    type, a macro: the house layout indents everything inside a class or a
#    function) a name that stands as a word in another, where it would
#    clash, be ambiguous or be shadowed.
# A closed source (most tests) stands in the group inside a namespace of
# its own, telvane_unity_<n>, so its helpers and using directives reach no
# other source and it meets the others only by its macros. A source is
# closed when nothing of it has to stand where a header declared it: no
# member or other qualified definition, no named namespace, no forward
# declaration, specialisation, extern, main or moc code, no function that
# would hide one of the same name its headers declare outside a class, and
# no name of its own called as the global namespace's. Closed and open
# sources are never grouped together.
# A source that meets every group so far starts a group of its own; one
# alone is compiled as it is. What the scan cannot tell apart,
# TELVANE_UNITY_ALONE names: those sources are compiled alone.

option(TELVANE_UNITY "Compile each target's sources a few at a time, as one translation unit each" OFF)
set(TELVANE_UNITY_SIZE 8 CACHE STRING "The most sources of a unity group")
# Sources (paths from the source tree's top) compiled alone in a unity build:
# names a using directive brings in that a header of another source of a
# group declares too (the logger's protocol values beside the port's), which
# a namespace of the source's own does not keep apart either.
set(TELVANE_UNITY_ALONE tests/devices/logger/havro_files_test.cpp tests/devices/logger/havro_model_test.cpp)

# The names a source declares at the start of a line (names), and its using
# directives, using declarations and namespace aliases there, each with the
# namespaces it stands in (scope; a using declaration also declares its
# name). Qualified names (a member's definition) and calls of all-capital
# macros at the start of a line (TEST, Q_DECLARE_METATYPE) are left out. A
# source with a using directive after its first declaration is left alone
# (alone): in a group it would reach that source's code before it. Whether
# it is closed (above), the macros it defines and the functions it declares
# there. The lines are read as UTF-8: read as bytes, a line after Russian
# text would not be seen.
function(telvane_unity_scan src names_out scope_out alone_out closed_out macros_out functions_out)
  file(STRINGS ${src} lines ENCODING UTF-8 REGEX "^([A-Za-z#]|} // namespace)")
  set(names "")
  set(scope "")
  set(alone FALSE)
  set(declared FALSE)
  set(within "")
  set(macros "")
  set(functions "")
  # Closed: nothing of the source has to stand where its header declared it
  # (see telvane_unity below).
  set(closed TRUE)
  file(READ ${src} text)
  if(text MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_DECLARE_|\\.moc\"")
    set(closed FALSE)
  endif()
  foreach(line IN LISTS lines)
    set(name "")
    if(line MATCHES "^(namespace [A-Za-z][A-Za-z0-9_:]* *{|extern|template ?<>|int main|(class|struct) [A-Za-z0-9_]+;)"
       OR (NOT line MATCHES "^(#|using |namespace )"
           AND (line MATCHES "^[^(=;{]*::~?[A-Za-z_][A-Za-z0-9_]* *[([=;{]" OR line MATCHES "^[^(=;{]*::operator")))
      # A definition or declaration of something declared elsewhere: a
      # member, a named namespace's, a specialisation, an outside name.
      set(closed FALSE)
    endif()
    if(line MATCHES "^namespace ([A-Za-z0-9_:]*) *{")
      set(ns ${CMAKE_MATCH_1})
      if(ns STREQUAL "")
        set(ns "(anonymous)")
      endif()
      list(APPEND within ${ns})
    elseif(line MATCHES "^} // namespace")
      if(within)
        list(POP_BACK within)
      endif()
    elseif(line MATCHES "^(using namespace [^;]*|using [A-Za-z0-9_:]*::([A-Za-z0-9_]*)|namespace [A-Za-z0-9_]* = [^;]*);")
      list(JOIN within "::" where)
      list(APPEND scope "${where}: ${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      if(declared)
        set(alone TRUE)
      endif()
    elseif(line MATCHES "^(namespace|extern|template|#include|#if|#else|#endif|#pragma|#undef|public:|private:|protected:)")
    elseif(line MATCHES "^#define ([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_1})
      list(APPEND macros ${name})
    elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(class|struct) [A-Za-z0-9_]+;")
      # A class defined elsewhere.
    elseif(line MATCHES "^(enum class|enum struct|enum|class|struct|union) ([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_2})
    elseif(line MATCHES "^[A-Z0-9_]+\\(")
      # A macro's call.
      set(declared TRUE)
    elseif(line MATCHES "^([^(=[{;]*[^A-Za-z0-9_:(=[{;])?([A-Za-z_][A-Za-z0-9_]*) *([([=;{])")
      # The last word before the first bracket, brace, = or ;, unless it is
      # qualified.
      set(name ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_3 STREQUAL "(")
        list(APPEND functions ${name})
      endif()
      set(declared TRUE)
    else()
      set(declared TRUE)
    endif()
    if(name AND NOT name MATCHES "^(operator|static_assert)$")
      list(APPEND names ${name})
      set(declared TRUE)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT scope)
  set(${names_out} "${names}" PARENT_SCOPE)
  set(${scope_out} "${scope}" PARENT_SCOPE)
  set(${alone_out} ${alone} PARENT_SCOPE)
  list(REMOVE_DUPLICATES functions)
  set(${closed_out} ${closed} PARENT_SCOPE)
  set(${macros_out} "${macros}" PARENT_SCOPE)
  set(${functions_out} "${functions}" PARENT_SCOPE)
endfunction()

# Whether one of two scopes holds the other whole.
function(telvane_unity_nested a b out)
  set(a_in_b TRUE)
  foreach(x IN LISTS a)
    if(NOT x IN_LIST b)
      set(a_in_b FALSE)
      break()
    endif()
  endforeach()
  set(b_in_a TRUE)
  foreach(x IN LISTS b)
    if(NOT x IN_LIST a)
      set(b_in_a FALSE)
      break()
    endif()
  endforeach()
  if(a_in_b OR b_in_a)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(telvane_unity target)
  if(NOT TELVANE_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  set(files "")
  foreach(src IN LISTS srcs)
    get_filename_component(path ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    if(NOT src MATCHES "\\.cpp$" OR rel IN_LIST TELVANE_UNITY_ALONE)
      continue()
    endif()
    telvane_unity_scan(${path} names scope_${path} alone closed_${path} macros functions)
    if(alone)
      continue()
    endif()
    list(APPEND files ${path})
    # The source with the project's headers it includes: a name of another
    # source met there is as near (a declaration the using directives of the
    # source would bring in beside it).
    file(READ ${path} text)
    set(included "")
    get_filename_component(dir ${path} DIRECTORY)
    file(STRINGS ${path} includes ENCODING UTF-8 REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      foreach(base IN ITEMS ${dir} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
        if(EXISTS ${base}/${header})
          file(READ ${base}/${header} more)
          string(APPEND included "\n${more}")
          break()
        endif()
      endforeach()
    endforeach()
    set(text_${path} " ${text}\n${included} ")
    # A closed source's functions would hide a function of the same name
    # its headers declare outside a class (on a line of its own, where the
    # house layout indents a class's members), where alone both were
    # candidates of one call.
    if(closed_${path} AND functions)
      list(JOIN functions "|" alternatives)
      if("\n${included}" MATCHES "\n[^ \n/][^\n]*[^A-Za-z0-9_.>:](${alternatives}) *\\(")
        set(closed_${path} FALSE)
      endif()
    endif()
    # Nor may it name one of its own as the global namespace's (::put).
    if(closed_${path} AND names)
      list(JOIN names "|" alternatives)
      if(" ${text} " MATCHES "[^A-Za-z0-9_]::(${alternatives})[^A-Za-z0-9_]")
        set(closed_${path} FALSE)
      endif()
    endif()
    # A closed source meets another only by its macros.
    if(closed_${path})
      set(names ${macros})
      set(scope_${path} "")
    endif()
    list(JOIN names "|" alternatives)
    # A name stands as a word where what is before it is no part of a word,
    # no member access and no qualification.
    set(pattern_${path} "")
    if(alternatives)
      set(pattern_${path} "[^A-Za-z0-9_.>:](${alternatives})[^A-Za-z0-9_]")
    endif()
  endforeach()

  set(groups 0)
  foreach(file IN LISTS files)
    set(placed "")
    foreach(g RANGE ${groups})
      if(g EQUAL groups)
        break()
      endif()
      list(LENGTH group_${g} size)
      if(size GREATER_EQUAL TELVANE_UNITY_SIZE)
        continue()
      endif()
      set(meets FALSE)
      foreach(other IN LISTS group_${g})
        telvane_unity_nested("${scope_${file}}" "${scope_${other}}" nested)
        if(NOT closed_${file} STREQUAL closed_${other}
           OR NOT nested
           OR (pattern_${file} AND "${text_${other}}" MATCHES "${pattern_${file}}")
           OR (pattern_${other} AND "${text_${file}}" MATCHES "${pattern_${other}}"))
          set(meets TRUE)
          break()
        endif()
      endforeach()
      if(NOT meets)
        set(placed ${g})
        break()
      endif()
    endforeach()
    if(placed STREQUAL "")
      set(placed ${groups})
      math(EXPR groups "${groups} + 1")
    endif()
    list(APPEND group_${placed} ${file})
  endforeach()

  set(made "")
  foreach(g RANGE ${groups})
    if(g EQUAL groups)
      break()
    endif()
    list(LENGTH group_${g} size)
    if(size LESS 2)
      continue()
    endif()
    # The sources in the order of their scopes, the narrowest first, so that
    # each source sees only using directives of its own; the headers before
    # them all, a header beside its source by its full path.
    set(ordered "")
    foreach(width RANGE 64)
      foreach(file IN LISTS group_${g})
        list(LENGTH scope_${file} n)
        if(n EQUAL width)
          list(APPEND ordered ${file})
        endif()
      endforeach()
    endforeach()
    set(headers "")
    set(sources "")
    set(wrapped 0)
    foreach(file IN LISTS ordered)
      get_filename_component(dir ${file} DIRECTORY)
      file(STRINGS ${file} includes ENCODING UTF-8 REGEX "^#include [<\"]")
      foreach(line IN LISTS includes)
        if(line MATCHES "^#include \"([^\"]*)\"")
          if(EXISTS ${dir}/${CMAKE_MATCH_1})
            set(line "#include \"${dir}/${CMAKE_MATCH_1}\"")
          endif()
        endif()
        list(APPEND headers "${line}")
      endforeach()
      if(closed_${file})
        math(EXPR wrapped "${wrapped} + 1")
        string(APPEND sources "namespace telvane_unity_${wrapped} {\n#include \"${file}\"\n} // namespace telvane_unity_${wrapped}\n")
      else()
        string(APPEND sources "#include \"${file}\"\n")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES headers)
    list(JOIN headers "\n" headers)
    set(unity ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${g}.cpp)
    file(CONFIGURE OUTPUT ${unity} CONTENT
         "// Sources of ${target} compiled as one (TELVANE_UNITY, cmake/TelvaneUnity.cmake).\n${headers}\n\n${sources}"
         @ONLY)
    list(APPEND made ${unity})
    target_sources(${target} PRIVATE ${unity})
    # gcc takes every source of a group for a header, where a class with a
    # member or base of a type of the anonymous namespace (a test's
    # fixture) would be met by other translation units; a source is none.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${unity} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    set_source_files_properties(${group_${g}} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  # Groups of an earlier configuration go.
  file(GLOB before ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_[0-9]*.cpp)
  foreach(old IN LISTS before)
    if(NOT old IN_LIST made)
      file(REMOVE ${old})
    endif()
  endforeach()
endfunction()

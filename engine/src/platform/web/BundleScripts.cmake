# Joins the page's scripts into the one file the page loads, in the order given:
#   cmake -DOUTPUT=<file> -DSCRIPTS=<a.js|b.js|...> -P BundleScripts.cmake
# Each script keeps its own lines, headed by its name, so an error's line is found in its source.
# The file's first line asks the browser to compile all of it as it downloads, on another thread:
# most of its functions run as the page starts, and compiled one at a time at their first calls
# they would hold up the first frame. The output may be the one script given (the game's own).
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(bundle "//# allFunctionsCalledOnLoad\n")
foreach(script ${scripts})
  get_filename_component(name ${script} NAME)
  file(READ ${script} text)
  string(APPEND bundle "// ---- ${name}\n${text}")
  if(NOT text MATCHES "\n$")
    string(APPEND bundle "\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.part "${bundle}")
file(RENAME ${OUTPUT}.part ${OUTPUT})

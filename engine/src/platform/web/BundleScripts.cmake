# Joins the page's scripts into the one file the page loads, in the order given:
#   cmake -DOUTPUT=<file> -DSCRIPTS=<a.js|b.js|...> -P BundleScripts.cmake
# Each script keeps its own lines, headed by its name, so an error's line is found in its source.
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(bundle "")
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

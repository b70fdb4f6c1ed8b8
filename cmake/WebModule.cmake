# A module without main that lives between the page's calls: the page calls _initialize once, then
# the functions the module exports.
function(zelvor_web_module target)
    target_link_options(${target} PRIVATE -mexec-model=reactor)
endfunction()

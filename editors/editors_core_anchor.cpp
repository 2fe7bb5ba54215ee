// Keeps the library non-empty while its parts are built up.
namespace editors_anchor { int unused = 0; }

#!/bin/sh
# The test command's compiler launcher (CMAKE_CXX_COMPILER_LAUNCHER): runs a compile through
# ccache with one cache of the run, so that a second build of the same sources with the same
# flags in another tree (the clean clone of the README's first steps, which builds the preset
# program) takes its objects from the first (the ci build) instead of compiling them again.
#
#   cached-compiler.sh CACHE SOURCE_ROOT COMPILER ARGUMENTS...
#
# CACHE is a folder of the run (scripts/test.sh takes build/ccache). SOURCE_ROOT is the tree
# being built: paths under it are hashed relative to the build folder, so two trees in different
# places share what they have in common.
#
# A result is found by the compiler, its flags, and the source and every header the compiler's
# dependency file lists, each by its content (ccache's depend mode: no preprocessor run more on
# a miss). -Werror is left out of the flags, since it changes no object, only whether a warning
# fails the build; therefore only a compile with -Werror stores its result, and one without it
# reads only. So no object in the cache ever came with a warning, and a build with every warning
# an error cannot pass on a warning it would fail on.
set -eu
[ $# -ge 3 ] || { echo "usage: $0 CACHE SOURCE_ROOT COMPILER ARGUMENTS..." >&2; exit 2; }
cache=$1
root=$2
shift 2

# These settings alone, whatever the environment or a configuration file says: no sloppiness
# (every header's content counts, also of one changed during the build).
# shellcheck disable=SC2046 # the names are words
unset $(env | sed -n 's/^\(CCACHE_[A-Z0-9_]*\)=.*/\1/p')
CCACHE_DIR=$cache
CCACHE_BASEDIR=$root
CCACHE_DEPEND=true
CCACHE_IGNOREOPTIONS=-Werror
CCACHE_SLOPPINESS=
export CCACHE_DIR CCACHE_BASEDIR CCACHE_DEPEND CCACHE_IGNOREOPTIONS CCACHE_SLOPPINESS
# ccache takes a set variable as true whatever its value, so it is set only to read.
case " $* " in
*" -Werror "*) ;;
*) CCACHE_READONLY=true && export CCACHE_READONLY ;;
esac
exec ccache "$@"

{ SPDX-License-Identifier: MIT }
{ Stand-in for the utility unit the generated programs name: the generated
  code calls nothing of it, so it only has to be found. }
unit misckit;

interface

implementation

end.

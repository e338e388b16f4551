# fish completion for pelworth-sheet. Every option of `pelworth-sheet --help` is listed here;
# the package test checks that none is missing.

# A list such as 1-3,7,15: the level after the last comma, or random on its own.
function __pelworth_sheet_levels
    set -l token (commandline -ct)
    set -l head (string match -r '^(?:--level=)?(.*,)' -- $token)[2]
    if test -z "$head"
        printf '%s\t%s\n' random 'a fresh level before each problem'
    end
    for level in (seq 18)
        printf '%s%s\n' $head $level
    end
end

complete -c pelworth-sheet -f
complete -c pelworth-sheet -l level -x -a '(__pelworth_sheet_levels)' -d 'Levels: 3, 1-3,7,15 or random'
complete -c pelworth-sheet -l count -x -d 'Problems per listed level (1 to 10000)'
complete -c pelworth-sheet -l seed -x -d 'Seed of the random source'
complete -c pelworth-sheet -l uniforms -r -F -d 'Replay uniform values from a file, - for standard input'
complete -c pelworth-sheet -l format -x -d 'Output format' -a '
    text\t"Numbered problems, UTF-8"
    json\t"JSON Lines, one object per problem"
    pdf\t"Printable A4 worksheet, needs --output"
    html\t"A page that checks each answer in the browser"
    anki\t"Notes for the text import of Anki"
    forms\t"An Apps Script that makes a Google Forms quiz"
    gift\t"Moodle GIFT questions"
    moodle\t"Moodle XML questions"'
complete -c pelworth-sheet -l question-type -x -d 'How Moodle marks each answer' -a '
    numerical\t"A number in ASCII digits"
    shortanswer\t"Each way a pupil writes it"'
complete -c pelworth-sheet -l answers -d 'Add an answer key'
complete -c pelworth-sheet -l steps -d 'Add the worked steps under each answer of the key'
complete -c pelworth-sheet -l versions -x -d 'Sheets A, B, … of seeds S, S+1, … (1 to 40)'
complete -c pelworth-sheet -l columns -x -a '1 2 3 4' -d 'Problems side by side'
complete -c pelworth-sheet -l space -x -d 'Room to work under each problem' -a '
    none\t"No room"
    small\t"A little room, the default"
    large\t"Much room"'
complete -c pelworth-sheet -l size -x -d 'Type size of the PDF' -a '
    normal\t"The default"
    large\t"One and a half times, for low vision or a projector"'
complete -c pelworth-sheet -l title -x -d 'Title of the sheet'
complete -c pelworth-sheet -s o -l output -r -F -d 'Write to a file instead of standard output, - for standard output'
# New options of pelworth-sheet (such as --steps or --versions) go here.
complete -c pelworth-sheet -s h -l help -d 'Show the options'
complete -c pelworth-sheet -l version -d 'Show the version'

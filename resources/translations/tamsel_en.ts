<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>TFormQORV</name>
    <message>
        <source>16bit(&amp;H)</source>
        <translation>16-bit &amp;Half</translation>
    </message>
    <message>
        <source>bfloat16(&amp;B)</source>
        <translation>&amp;bfloat16</translation>
    </message>
    <message>
        <source>32bit(&amp;F)</source>
        <translation>32-bit &amp;Float</translation>
    </message>
    <message>
        <source>64bit(&amp;D)</source>
        <translation>64-bit &amp;Double</translation>
    </message>
    <message>
        <source>80bit(&amp;X)</source>
        <translation>80-bit E&amp;xtended</translation>
    </message>
    <message>
        <source>128bit(&amp;Q)</source>
        <translation>128-bit &amp;Quad</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>反転して貼り付け(&amp;H)</source>
        <translation>Paste &amp;Reversed</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>0x付きの16進数(&amp;X)</source>
        <translation>Hex with 0&amp;x</translation>
    </message>
    <message>
        <source>メモリ順のバイト(&amp;M)</source>
        <translation>&amp;Memory-Order Bytes</translation>
    </message>
    <message>
        <source>ビッグエンディアンのバイト(&amp;B)</source>
        <translation>&amp;Big-Endian Bytes</translation>
    </message>
    <message>
        <source>C の配列(&amp;A)</source>
        <translation>C &amp;Array</translation>
    </message>
    <message>
        <source>Python の bytes(&amp;P)</source>
        <translation>&amp;Python bytes</translation>
    </message>
    <message>
        <source>C/C++ のリテラル(&amp;L)</source>
        <translation>C/C++ &amp;Literal</translation>
    </message>
    <message>
        <source>最短の10進数(&amp;S)</source>
        <translation>&amp;Shortest Decimal</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>常に前面に表示(&amp;T)</source>
        <translation>Stay on &amp;Top</translation>
    </message>
    <message>
        <source>バイナリ表示はスペース区切(&amp;S)</source>
        <translation>&amp;Spaces Between Bytes</translation>
    </message>
    <message>
        <source>詳細表示(&amp;I)</source>
        <translation>&amp;Inspector Panel</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>形式を指定してコピー(&amp;F)</source>
        <translation>Copy A&amp;s</translation>
    </message>
    <message>
        <source>10進数</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>16進数</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>10進数の値。入力すると16進数とバイナリが変わります</source>
        <translation>The value in decimal. Typing here changes the hex and binary fields</translation>
    </message>
    <message>
        <source>ビットパターンの16進数（上位桁から）。入力すると10進数とバイナリが変わります</source>
        <translation>The bit pattern in hex, most significant digit first. Typing here changes the decimal and binary fields</translation>
    </message>
    <message>
        <source>メモリ上のバイト順（下位バイトから）。読み取り専用です</source>
        <translation>The bytes in memory order, least significant first. Read-only</translation>
    </message>
    <message>
        <source>貼り付ける文字列が長すぎます（最大 %1 文字）</source>
        <translation>The text is too long to paste (at most %1 characters)</translation>
    </message>
    <message>
        <source>binary16 半精度</source>
        <translation>binary16 half precision</translation>
    </message>
    <message>
        <source>bfloat16</source>
        <translation>bfloat16</translation>
    </message>
    <message>
        <source>binary32 単精度</source>
        <translation>binary32 single precision</translation>
    </message>
    <message>
        <source>binary64 倍精度</source>
        <translation>binary64 double precision</translation>
    </message>
    <message>
        <source>x87 拡張倍精度</source>
        <translation>x87 extended precision</translation>
    </message>
    <message>
        <source>binary128 4倍精度</source>
        <translation>binary128 quadruple precision</translation>
    </message>
    <message>
        <source>リトル エンディアン DCBA (x86)(&amp;L)</source>
        <translation>&amp;Little-Endian DCBA (x86)</translation>
    </message>
    <message>
        <source>ビッグ エンディアン ABCD(&amp;B)</source>
        <translation>&amp;Big-Endian ABCD</translation>
    </message>
    <message>
        <source>バイト入れ替え BADC(&amp;S)</source>
        <translation>Byte &amp;Swap BADC</translation>
    </message>
    <message>
        <source>ワード入れ替え CDAB(&amp;W)</source>
        <translation>&amp;Word Swap CDAB</translation>
    </message>
    <message>
        <source>バイト順(&amp;Y)</source>
        <translation>B&amp;yte Order</translation>
    </message>
    <message>
        <source>バイト DCBA(&amp;1)</source>
        <translation>Bytes DCBA (&amp;1)</translation>
    </message>
    <message>
        <source>バイト ABCD(&amp;2)</source>
        <translation>Bytes ABCD (&amp;2)</translation>
    </message>
    <message>
        <source>バイト BADC(&amp;3)</source>
        <translation>Bytes BADC (&amp;3)</translation>
    </message>
    <message>
        <source>バイト CDAB(&amp;4)</source>
        <translation>Bytes CDAB (&amp;4)</translation>
    </message>
    <message>
        <source>Modbus レジスタ(&amp;R)</source>
        <translation>Modbus &amp;Registers</translation>
    </message>
    <message>
        <source>Modbus レジスタ ワード入れ替え(&amp;G)</source>
        <translation>Modbus Registers Word Swapped (&amp;G)</translation>
    </message>
    <message>
        <source>16ビットの半精度 (IEEE 754 binary16) で変換します</source>
        <translation>Converts in 16-bit half precision (IEEE 754 binary16)</translation>
    </message>
    <message>
        <source>bfloat16 (32bit と同じ指数部の16ビット形式) で変換します</source>
        <translation>Converts in bfloat16 (16 bits with the exponent of 32-bit)</translation>
    </message>
    <message>
        <source>32ビットの単精度 (IEEE 754 binary32) で変換します</source>
        <translation>Converts in 32-bit single precision (IEEE 754 binary32)</translation>
    </message>
    <message>
        <source>64ビットの倍精度 (IEEE 754 binary64) で変換します</source>
        <translation>Converts in 64-bit double precision (IEEE 754 binary64)</translation>
    </message>
    <message>
        <source>x87 の80ビット拡張倍精度で変換します</source>
        <translation>Converts in the x87 80-bit extended precision</translation>
    </message>
    <message>
        <source>128ビットの4倍精度 (IEEE 754 binary128) で変換します</source>
        <translation>Converts in 128-bit quadruple precision (IEEE 754 binary128)</translation>
    </message>
    <message>
        <source>欄の最後の変更を元に戻します</source>
        <translation>Takes back the field&apos;s last change</translation>
    </message>
    <message>
        <source>選択した文字列をクリップボードに移します</source>
        <translation>Moves the selected text to the clipboard</translation>
    </message>
    <message>
        <source>選択した文字列をクリップボードにコピーします</source>
        <translation>Copies the selected text to the clipboard</translation>
    </message>
    <message>
        <source>クリップボードの文字列を欄に貼り付けます</source>
        <translation>Puts the clipboard&apos;s text into the field</translation>
    </message>
    <message>
        <source>メモリ順のバイト列をバイト順を戻して16進数の欄に貼り付けます</source>
        <translation>Pastes memory-order bytes into the Hex field with their order turned back</translation>
    </message>
    <message>
        <source>選択した文字列を削除します</source>
        <translation>Deletes the selected text</translation>
    </message>
    <message>
        <source>欄の文字列をすべて選択します</source>
        <translation>Selects the field&apos;s whole text</translation>
    </message>
    <message>
        <source>パターンを 0x 付きの16進数でコピーします</source>
        <translation>Copies the pattern as a hex number with 0x</translation>
    </message>
    <message>
        <source>バイトをメモリ順（下位バイトから）でコピーします</source>
        <translation>Copies the bytes in memory order (least significant first)</translation>
    </message>
    <message>
        <source>バイトを上位バイトからコピーします</source>
        <translation>Copies the bytes most significant first</translation>
    </message>
    <message>
        <source>バイトを C の配列の初期化子としてコピーします</source>
        <translation>Copies the bytes as a C array initialiser</translation>
    </message>
    <message>
        <source>バイトを Python の bytes リテラルとしてコピーします</source>
        <translation>Copies the bytes as a Python bytes literal</translation>
    </message>
    <message>
        <source>値を C/C++ の浮動小数点リテラルとしてコピーします</source>
        <translation>Copies the value as a C/C++ floating-point literal</translation>
    </message>
    <message>
        <source>同じ値に読み戻せる最短の10進数をコピーします</source>
        <translation>Copies the shortest decimal that reads back as the same value</translation>
    </message>
    <message>
        <source>表示と変換する形式の設定</source>
        <translation>Display options and the format to convert in</translation>
    </message>
    <message>
        <source>ウィンドウをほかのウィンドウより常に前に表示します</source>
        <translation>Keeps the window above all other windows</translation>
    </message>
    <message>
        <source>バイナリの欄のバイトをスペースで区切って表示します</source>
        <translation>Separates the bytes in the Binary field with spaces</translation>
    </message>
    <message>
        <source>欄の下に詳細パネル（ビット、値の分類、誤差など）を表示します</source>
        <translation>Shows the inspector panel (bits, class, difference and more) below the fields</translation>
    </message>
    <message>
        <source>フォーカスのある欄を編集するコマンド</source>
        <translation>Commands that edit the focused field</translation>
    </message>
    <message>
        <source>16進数の欄のパターンを、コードやツールの書き方でコピーします</source>
        <translation>Copies the Hex field&apos;s pattern as code and tools write it</translation>
    </message>
    <message>
        <source>バイトを下位バイトから並べます（x86 のメモリ順）</source>
        <translation>Lays the bytes out least significant first (x86 memory order)</translation>
    </message>
    <message>
        <source>バイトを上位バイトから並べます</source>
        <translation>Lays the bytes out most significant first</translation>
    </message>
    <message>
        <source>上位ワードから並べ、16ビットのワードごとにバイトを入れ替えます</source>
        <translation>Most significant word first, the two bytes of each 16-bit word swapped</translation>
    </message>
    <message>
        <source>16ビットのワードを下位ワードから並べ、ワードの中は上位バイトからにします</source>
        <translation>Least significant 16-bit word first, each word most significant byte first</translation>
    </message>
    <message>
        <source>バイナリの欄のバイトの並べ方と、反転して貼り付けが読むバイトの順</source>
        <translation>How the Binary field lays out the bytes and Paste Reversed reads them</translation>
    </message>
    <message>
        <source>バイトを DCBA の順（下位バイトから）でコピーします</source>
        <translation>Copies the bytes in the order DCBA (least significant first)</translation>
    </message>
    <message>
        <source>バイトを ABCD の順（上位バイトから）でコピーします</source>
        <translation>Copies the bytes in the order ABCD (most significant first)</translation>
    </message>
    <message>
        <source>バイトを BADC の順（ワードごとに入れ替え）でコピーします</source>
        <translation>Copies the bytes in the order BADC (swapped within each word)</translation>
    </message>
    <message>
        <source>バイトを CDAB の順（ワードを入れ替え）でコピーします</source>
        <translation>Copies the bytes in the order CDAB (words swapped)</translation>
    </message>
    <message>
        <source>パターンを Modbus の16ビット レジスタの値として上位ワードからコピーします</source>
        <translation>Copies the pattern as Modbus 16-bit register values, high word first</translation>
    </message>
    <message>
        <source>パターンを Modbus の16ビット レジスタの値として下位ワードからコピーします</source>
        <translation>Copies the pattern as Modbus 16-bit register values, low word first</translation>
    </message>
</context>
<context>
    <name>help::HelpViewer</name>
    <message>
        <source> - メモ帳</source>
        <translation> - Notepad</translation>
    </message>
    <message>
        <source>検索する文字列(&amp;N):</source>
        <translation>Fi&amp;nd what:</translation>
    </message>
    <message>
        <source>次を検索(&amp;F)</source>
        <translation>&amp;Find Next</translation>
    </message>
    <message>
        <source>検索する文字列</source>
        <translation>Find what</translation>
    </message>
    <message>
        <source>ヘルプの本文</source>
        <translation>Help text</translation>
    </message>
</context>
<context>
    <name>inspector::BitCells</name>
    <message>
        <source>クリックまたは Space で反転します</source>
        <translation>Click or press Space to flip it</translation>
    </message>
    <message>
        <source>ビット</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>矢印キーでビットを選び、Space で反転します</source>
        <translation>The arrow keys choose a bit, Space flips it</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>sign</translation>
    </message>
    <message>
        <source>指数部 ビット %1</source>
        <translation>exponent bit %1</translation>
    </message>
    <message>
        <source>整数ビット</source>
        <translation>integer bit</translation>
    </message>
    <message>
        <source>仮数部 ビット %1</source>
        <translation>fraction bit %1</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>Int</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>このビットの部分（符号、指数部、仮数部）のビットをコピーします</source>
        <translation>Copies the bits of this cell&apos;s part (sign, exponent or fraction)</translation>
    </message>
</context>
<context>
    <name>inspector::InspectorPanel</name>
    <message>
        <source>指数</source>
        <translation>Exp. value</translation>
    </message>
    <message>
        <source>指数部の値と、それが表す2のべき</source>
        <translation>The exponent field&apos;s value and the power of two it stands for</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>値の分類</source>
        <translation>The kind of value</translation>
    </message>
    <message>
        <source>厳密値</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>格納された値のすべての桁</source>
        <translation>Every digit of the stored value</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>同じパターンに戻る最短の10進数</source>
        <translation>The shortest decimal that reads back to the same pattern</translation>
    </message>
    <message>
        <source>16進小数</source>
        <translation>Hex float</translation>
    </message>
    <message>
        <source>C の16進浮動小数点表記</source>
        <translation>C&apos;s hexadecimal floating-point form</translation>
    </message>
    <message>
        <source>誤差</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>格納された値から入力した値を引いた差</source>
        <translation>The stored value minus the typed one</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Sign</translation>
    </message>
    <message>
        <source>指数部</source>
        <translation>Exponent</translation>
    </message>
    <message>
        <source>仮数部</source>
        <translation>Fraction</translation>
    </message>
    <message>
        <source>ゼロ</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>非正規化数</source>
        <translation>subnormal</translation>
    </message>
    <message>
        <source>正規化数</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>クワイエット NaN</source>
        <translation>quiet NaN</translation>
    </message>
    <message>
        <source>シグナリング NaN</source>
        <translation>signalling NaN</translation>
    </message>
    <message>
        <source>疑似非正規化数</source>
        <translation>pseudo-denormal</translation>
    </message>
    <message>
        <source>疑似無限大</source>
        <translation>pseudo-infinity</translation>
    </message>
    <message>
        <source>疑似 NaN</source>
        <translation>pseudo-NaN</translation>
    </message>
    <message>
        <source>アンノーマル</source>
        <translation>unnormal</translation>
    </message>
    <message>
        <source>、ペイロード 0x%1</source>
        <translation>, payload 0x%1</translation>
    </message>
    <message>
        <source>誤差なし</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>符号なし</source>
        <translation>Unsigned</translation>
    </message>
    <message>
        <source>パターン全体を符号なし整数として読んだ値</source>
        <translation>The whole pattern read as an unsigned integer</translation>
    </message>
    <message>
        <source>符号付き</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>パターン全体を2の補数の符号付き整数として読んだ値</source>
        <translation>The whole pattern read as a two&apos;s-complement signed integer</translation>
    </message>
    <message>
        <source>ワード</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>16ビットワードの符号なし10進数、上位ワードから (Modbus レジスタ)</source>
        <translation>The 16-bit words as unsigned decimals, most significant first (Modbus registers)</translation>
    </message>
    <message>
        <source>ワード逆</source>
        <translation>Swapped</translation>
    </message>
    <message>
        <source>16ビットワードの符号なし10進数、下位ワードから (ワード入れ替え)</source>
        <translation>The 16-bit words as unsigned decimals, least significant first (word swap)</translation>
    </message>
    <message>
        <source>バイト順 %1</source>
        <translation>Byte order %1</translation>
    </message>
    <message>
        <source>このバイト順で並べたバイト (選択中)</source>
        <translation>The bytes in this order (chosen)</translation>
    </message>
    <message>
        <source>このバイト順で並べたバイト</source>
        <translation>The bytes in this order</translation>
    </message>
</context>
<context>
    <name>inspector::ValueText</name>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Ctrl+C ですべての桁をコピーします</source>
        <translation>Ctrl+C copies every digit</translation>
    </message>
    <message>
        <source>選択した文字列を、選択がなければ値全体をコピーします</source>
        <translation>Copies the selected text, or the whole value when nothing is selected</translation>
    </message>
    <message>
        <source>値の文字列をすべて選択します</source>
        <translation>Selects the whole value</translation>
    </message>
</context>
<context>
    <name>reasons</name>
    <message>
        <source>16bit</source>
        <translation>16-bit</translation>
    </message>
    <message>
        <source>bfloat16</source>
        <translation>bfloat16</translation>
    </message>
    <message>
        <source>32bit</source>
        <translation>32-bit</translation>
    </message>
    <message>
        <source>64bit</source>
        <translation>64-bit</translation>
    </message>
    <message>
        <source>80bit</source>
        <translation>80-bit</translation>
    </message>
    <message>
        <source>128bit</source>
        <translation>128-bit</translation>
    </message>
    <message>
        <source>バイトがありません。%1 は %2 バイトです</source>
        <translation>no bytes; %1 takes %2</translation>
    </message>
    <message>
        <source>1 バイトしかありません。%1 は %2 バイトです</source>
        <translation>1 byte; %1 takes %2</translation>
    </message>
    <message>
        <source>%1 バイトあります。%2 は %3 バイトです</source>
        <translation>%1 bytes; %2 takes %3</translation>
    </message>
    <message>
        <source>16進数が 1 桁です。%1 は %2 桁です</source>
        <translation>1 hex digit; %1 takes %2</translation>
    </message>
    <message>
        <source>16進数が %1 桁です。%2 は %3 桁です</source>
        <translation>%1 hex digits; %2 takes %3</translation>
    </message>
    <message>
        <source>（値ひとつあたり）</source>
        <translation> per value</translation>
    </message>
    <message>
        <source>（欄には %1 桁が残ります）</source>
        <translation> and the field has %1</translation>
    </message>
    <message>
        <source>bytes リテラルに閉じる引用符がありません</source>
        <translation>the bytes literal has no closing quote</translation>
    </message>
    <message>
        <source>%1 文字目の引用符で bytes リテラルが途中で終わっています</source>
        <translation>the quote at position %1 ends the bytes literal early</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は ASCII 文字ではありません</source>
        <translation>%1 at position %2 is not an ASCII character</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は bytes リテラルに書けません</source>
        <translation>%1 at position %2 is not allowed in a bytes literal</translation>
    </message>
    <message>
        <source>%2 文字目の %1 には16進数が2桁必要です</source>
        <translation>%1 at position %2 needs two hex digits</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は 255 より大きい値です</source>
        <translation>%1 at position %2 is more than 255</translation>
    </message>
    <message>
        <source>%2 文字目の %1 を閉じる &apos;%3&apos; がありません</source>
        <translation>%1 at position %2 has no closing &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%2 文字目の %1 がリストの後にあります</source>
        <translation>%1 at position %2 follows the list</translation>
    </message>
    <message>
        <source>%2 文字目の %1 に数字がありません</source>
        <translation>%1 at position %2 has no digits</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は16進数の数字ではありません</source>
        <translation>%1 at position %2 is not a hex digit</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は1バイトより長い値です</source>
        <translation>%1 at position %2 is more than one byte</translation>
    </message>
    <message>
        <source>%2 文字目の %1 は16進数の桁数が奇数です</source>
        <translation>%1 at position %2 has an odd number of hex digits</translation>
    </message>
    <message>
        <source>幅の違う数があります（%1、%2）。バイト順がわかりません</source>
        <translation>numbers of different widths (%1, %2): byte order unclear</translation>
    </message>
    <message>
        <source>%2 文字目の %1 はバイトの中にある数です。バイト順がわかりません</source>
        <translation>%1 at position %2 is a number among bytes: byte order unclear</translation>
    </message>
    <message>
        <source>バイト %1 は %3 の最大の符号 %2 を超えています</source>
        <translation>byte %1 is above %2, the largest %3 code</translation>
    </message>
    <message>
        <source>%1 には大きすぎます（最大 %2）</source>
        <translation>too large for %1 (largest %2)</translation>
    </message>
    <message>
        <source>%1 には無限大がありません</source>
        <translation>%1 has no infinity</translation>
    </message>
    <message>
        <source>%1 には NaN がありません</source>
        <translation>%1 has no NaN</translation>
    </message>
    <message>
        <source>%1 は正の値しか表せません</source>
        <translation>%1 holds only positive values</translation>
    </message>
    <message>
        <source>%1 は16進数の数字ではありません</source>
        <translation>%1 is not a hex digit</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>%1 の名前は UTF-8 ではないため使えません。設定は保存されず、ヘルプも表示されません</source>
        <translation>The name %1 is not UTF-8 and cannot be used: the settings will not be saved and the help will not be shown</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>不明なエラーです</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>(0が%1個)</source>
        <translation>(%1 zeros)</translation>
    </message>
    <message>
        <source>…（途中の %1 桁を省略）…</source>
        <translation>… (%1 digits left out) …</translation>
    </message>
</context>
<context>
    <name>widgets::FormatMenu</name>
    <message>
        <source>8ビット以下の形式(&amp;L)</source>
        <translation>&amp;ML Formats (8 Bits and Fewer)</translation>
    </message>
    <message>
        <source>機械学習で使う8ビット以下の浮動小数点形式</source>
        <translation>Floating-point formats of 8 bits or fewer, used in machine learning</translation>
    </message>
    <message>
        <source>%1 で変換します</source>
        <translation>Converts in %1</translation>
    </message>
</context>
<context>
    <name>widgets::LanguageMenu</name>
    <message>
        <source>ウィンドウの言語</source>
        <translation>The window&apos;s language</translation>
    </message>
    <message>
        <source>ウィンドウを日本語で表示します</source>
        <translation>Shows the window in Japanese</translation>
    </message>
    <message>
        <source>ウィンドウを英語で表示します</source>
        <translation>Shows the window in English</translation>
    </message>
</context>
</TS>
